#pragma once

// What a card asks of the deck that made it and owns it (gcDeck): the deck takes the card's
// clicks (selection and matching are its job), names the variant, and lends its event hub and
// the profile's host to the moves that work on one card. Declared apart from the deck so that
// the card needs none of the deck's declarations; the deck outlives every card it made.

namespace ZOR
{
class gEventHub;
}

class gcCard;
class gcPlayHost;

class gcCardHost
{
public:
    virtual ~gcCardHost() = default;

    // The variants (GetMode).
    static constexpr int kPairs = 0;
    static constexpr int kChain = 1;

    // Whether the click on the card was taken.
    virtual bool OnCardClicked(gcCard* card) = 0;
    virtual int GetMode() const = 0;
    virtual ZOR::gEventHub& GetEvents() const = 0;
    // The profile's host, or null.
    virtual gcPlayHost* GetHost() const = 0;
};
