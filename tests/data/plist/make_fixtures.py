#!/usr/bin/env python3
"""Writes the property-list fixtures of the reader and writer tests.

Run once from this folder (python3 make_fixtures.py); the outputs are checked
in, so the tests do not need Python. Every list is written by the standard
library's plistlib in both forms, so the tests check that lists made by an
independent writer read here.
"""
import datetime
import plistlib

# Every kind the binary form has, with the integer widths plistlib picks by
# value: 1, 2, 4 and 8 bytes, 8 bytes for every negative value and 16 bytes
# above the signed 64-bit range.
shared_list = ["left", "right"]
kinds = {
    "int8": 255,
    "int16": 256,
    "int16max": 65535,
    "int32": 65536,
    "int32max": 2147483647,
    "int32wrap": 4294967295,
    "int64": (1 << 32) + 5,
    "int64big": (1 << 62) + 7,
    "int128": (1 << 64) - 1,
    "zero": 0,
    "minus1": -1,
    "int32min": -2147483648,
    "int64min": -(1 << 63),
    "real": 1.5,
    "realneg": -0.25,
    "realbig": 1e300,
    "realzero": 0.0,
    "yes": True,
    "no": False,
    "date": datetime.datetime(2020, 1, 2, 3, 4, 5),
    "epoch": datetime.datetime(2001, 1, 1, 0, 0, 0),
    "data": bytes(range(20)),
    "dataempty": b"",
    "datasmall": b"\x00\xff\x10",
    "empty": "",
    "ascii": "hello",
    "asciilong": "a text longer than fifteen bytes",
    "utf16": "Gr\u00fc\u00dfe \u2603",
    "utf16pair": "x\U0001F600y",
    "array": [1, "two", 3.0, [False]],
    "arrayempty": [],
    "dict": {"inner": {"deep": "value"}, "n": 7},
    "dictempty": {},
    # The same list object twice and equal values under several keys: the
    # binary writer shares one object for each.
    "shared1": shared_list,
    "shared2": shared_list,
    "sameint1": 4242,
    "sameint2": 4242,
    "\u00fcber": "key in UTF-16",
}

# More than 255 objects and offsets past 255: two-byte references and offsets.
wide = {"items": [f"entry {i:03d}" for i in range(300)]}

# A small settings list like the ones the game ships.
settings = {"lang": "en", "edition": "full", "fullscreen": False, "player_hash": ""}


def write(name, value):
    with open(name + ".bplist", "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_BINARY, sort_keys=True)
    with open(name + ".xml", "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=True)


write("kinds", kinds)
write("wide", wide)
write("settings", settings)
