#!/usr/bin/env python3
"""Writes the game's level packs into content/Resources/Pack01, Pack02, ...

Each level is a few layers of cards laid out as rows; a card covers every card
of a lower layer whose rectangle (80 x 104) it overlaps, and the "under" and
"over" lists are made from that, so they always mirror each other. Values are
drawn from a fixed-seed generator, so running this again writes the same
files. Every level is a pair level: each rank comes an even number of times
(board and stock together), so the classic edition can clear it.

Usage: make_packs.py [resource folder]   (default: ../../content/Resources)
"""

import os
import sys

CARD_W, CARD_H = 80, 104


class Lcg:
    """A small fixed generator (the constants of the C library's example)."""

    def __init__(self, seed):
        self.state = seed

    def next(self, bound):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return (self.state >> 8) % bound


def rows_layout(rows):
    """rows: (layer, count, x0, y0, step) per row; returns cards as dicts."""
    cards = []
    for layer, count, x0, y0, step in rows:
        for i in range(count):
            cards.append({"id": len(cards) + 1, "z": layer, "x": x0 + i * step, "y": y0})
    for upper in cards:
        for lower in cards:
            if lower["z"] < upper["z"] and abs(upper["x"] - lower["x"]) < CARD_W \
                    and abs(upper["y"] - lower["y"]) < CARD_H:
                upper.setdefault("under", []).append(lower["id"])
                lower.setdefault("over", []).append(upper["id"])
    return cards


def pyramid(base, layers, x0, y0, step=90, rise=40):
    return rows_layout([(k, base - k, x0 + k * step // 2, y0 + k * rise, step) for k in range(layers)])


def pair_values(rng, count):
    """count values (even) holding each chosen rank twice; no card twice."""
    free = {rank: [rank + 13 * suit for suit in range(4)] for rank in range(13)}
    values = []
    while len(values) < count:
        ranks = [r for r in range(13) if len(free[r]) >= 2]
        rank = ranks[rng.next(len(ranks))]
        for _ in range(2):
            values.append(free[rank].pop(rng.next(len(free[rank]))))
    order = []
    while values:
        order.append(values.pop(rng.next(len(values))))
    return order


def level_xml(number, cards, values, specials, stock, passes, bonus):
    board = values[:len(cards)]
    deck = values[len(cards):len(cards) + stock]
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<level levelNumber="%d" numberOfBonusCards="%d" numberOfCardsInStockPile="%d" '
           'numberOfReservePiles="%d" deck="%s">' % (number, bonus, stock, passes,
                                                      " ".join(str(v) for v in deck))]
    for card, value in zip(cards, board):
        special = ' isSpecial="true"' if card["id"] in specials else ""
        inner = "".join("<under>%d</under>" % i for i in card.get("under", [])) + \
            "".join("<over>%d</over>" % i for i in card.get("over", []))
        out.append('  <card id="%d" zLayer="%d" x="%d" y="%d" angle="0" assignedValue="%d"%s>%s</card>'
                   % (card["id"], card["z"], card["x"], card["y"], value, special, inner))
    out.append("</level>")
    return "\n".join(out) + "\n"


def top_ids(cards, count):
    """The ids of the highest cards, which the player reaches last."""
    ranked = sorted(cards, key=lambda c: (-c["z"], c["id"]))
    return [c["id"] for c in ranked[:count]]


def bottom_ids(cards, count):
    ranked = sorted(cards, key=lambda c: (c["z"], c["id"]))
    return [c["id"] for c in ranked[:count]]


PAIR_LEVELS = [
    # layout, specials from the bottom, stock, passes, bonus cards
    (lambda: rows_layout([(0, 6, 250, 250, 90), (0, 6, 250, 380, 90)]), 4, 8, 2, 0),
    (lambda: pyramid(6, 2, 260, 260), 4, 10, 2, 1),
    (lambda: pyramid(7, 2, 220, 240), 5, 12, 2, 1),
    (lambda: rows_layout([(0, 5, 240, 200, 110), (1, 4, 295, 240, 110),
                          (0, 5, 240, 400, 110), (1, 4, 295, 440, 110)]), 6, 12, 3, 2),
    (lambda: rows_layout([(0, 8, 150, 200, 90), (1, 7, 195, 240, 90),
                          (0, 6, 240, 420, 90), (1, 5, 285, 460, 90)]), 6, 14, 3, 2),
]

HARBOUR_LEVELS = [
    (lambda: rows_layout([(0, 7, 200, 300, 90)]), 3, 10, 2, 0),
    (lambda: pyramid(6, 2, 260, 260), 3, 12, 2, 1),
    (lambda: rows_layout([(0, 4, 200, 220, 90), (1, 3, 245, 260, 90),
                          (0, 4, 600, 220, 90), (1, 3, 645, 260, 90)]), 4, 14, 2, 1),
    (lambda: pyramid(7, 3, 220, 220), 4, 16, 3, 2),
    (lambda: pyramid(8, 3, 180, 220), 5, 18, 3, 2),
]

PACKS = [
    # folder, name, target share of the pack's special cards, seed, levels, picture
    ("Pack01", "pack_meadow", 0.5, 1201, PAIR_LEVELS, "meadow"),
    ("Pack02", "pack_harbour", 0.5, 3411, HARBOUR_LEVELS, "harbour"),
]

# The pictures are drawn by tools/contentgen (the pack and level screens' art).
LABEL = ('<WLABEL ID="%d" FONT="font_%s.xml" FONT_TEXTURE="font_%s.png" TEXT="%s" '
         'FONT_COLOR="%s" HOT_SPOT="4"><POSITION>0 %d</POSITION></WLABEL>')


def pack_gui(name, picture):
    """The pack's tile on the pack screen: its picture as a button (the fifth frame shows it
    locked), the score against the target (label 3) and the pack's name."""
    return ('    <GUI>\n'
            '      <BUTTON5 ID="1" TEXTURE="pack_tile_%s.png"><POSITION>0 -22</POSITION></BUTTON5>\n'
            '      %s\n      %s\n    </GUI>\n'
            % (picture, LABEL % (3, "bold", "bold", "", "ff4a3219", 41),
               LABEL % (4, "large", "large", name, "fffff2c0", 104)))


def level_entry(file):
    """One level button of the level screen: number (label 2) and score line (label 3)."""
    return ('      <level file="%s" spaces="/" size="124 124"><GUI>'
            '<BUTTON5 ID="1" TEXTURE="level_button.png"/>%s%s</GUI></level>'
            % (file, LABEL % (2, "score", "score", "", "ff6e4c2c", -10),
               LABEL % (3, "small", "small", "", "ff4a3219", 30)))


# The tutorial plays the first level of the first pack: its first deal from the stock must put
# a partner of the top right board card (id 6) on the first reserve slot, since the tutorial
# asks for that pair (stock cards keep the values written here).
TUTORIAL_LEVEL = ("Pack01", 1, 6)


def tutorial_stock(cards, values, card_id):
    """The same values with the stock reordered so that its top card pairs with card_id."""
    board, deck = values[:len(cards)], values[len(cards):]
    rank = board[[c["id"] for c in cards].index(card_id)] % 13
    top = next(k for k, v in enumerate(deck) if v % 13 == rank)
    deck.insert(0, deck.pop(top))
    return board + deck


def write_pack(root, folder, name, share, seed, levels, picture):
    rng = Lcg(seed)
    path = os.path.join(root, folder)
    os.makedirs(path, exist_ok=True)
    files, total = [], 0
    for number, (layout, specials, stock, passes, bonus) in enumerate(levels, start=1):
        cards = layout()
        if (len(cards) + stock) % 2:
            stock += 1  # every rank of a pair level comes twice
        values = pair_values(rng, len(cards) + stock)
        if (folder, number) == TUTORIAL_LEVEL[:2]:
            values = tutorial_stock(cards, values, TUTORIAL_LEVEL[2])
        special_ids = bottom_ids(cards, specials)
        total += specials
        file = "level%02d.xml" % number
        with open(os.path.join(path, file), "w", encoding="utf-8") as out:
            out.write(level_xml(number, cards, values, special_ids, stock, passes, bonus))
        files.append(file)
    entries = "\n".join(level_entry(f) for f in files)
    with open(os.path.join(path, "Description.xml"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n'
                  '<description>\n  <resource_list/>\n'
                  '  <pack name="%s" score_2_win="%d" background="levels_background_%s.png" size="300 270"'
                  ' show_lvl_number="0">\n%s'
                  '    <levels cols="3" rows="2" interval_x="28" interval_y="28" turn_type="SLIDE_HORIZONTAL"'
                  ' pos="-170 40">\n%s\n    </levels>\n  </pack>\n</description>\n'
                  % (name, int(total * share), picture, pack_gui(name, picture), entries))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "Resources")
    for pack in PACKS:
        write_pack(root, *pack)


if __name__ == "__main__":
    main()
