#pragma once

// One pile of cards beside the board: the stock, the waste or a reserve slot. Its settings are
// properties ("position", "shift_first", "shift_one", "max_draw_cards", "is_face",
// "back_sprite", "debug_name"); its cards are kept bottom first, each with the pile it came
// from (null for a card put there directly). Moves into a pile fly with the moving pile's
// flight description in the receiving pile's flight group, and a card takes the face rule of
// its new pile when it lands. The pile observes its cards (the deck owns them).

#include <utility>
#include <vector>

#include "core/PropertyMap.h"
#include "play/Flight.h"
#include "presentation/Sprite.h"

class gcCard;

class gcPile : public ZOR::ZCPropertyMap
{
public:
    explicit gcPile(const char* name);
    gcPile(const gcPile&) = delete;
    gcPile& operator=(const gcPile&) = delete;

    // "fly_property" (flight description) and "params" (properties) children.
    void LoadFromXml(const pugi::xml_node& node);
    // The settings, flight description and back picture of another pile (the slot template);
    // cards and flights are not copied.
    void CopyLayoutFrom(const gcPile& other);

    ZOR::ZS_VECTOR2f GetSlotPosition(std::size_t index) const;
    void SetPosition(ZOR::ZS_VECTOR2f position);
    ZOR::ZS_VECTOR2f GetPosition() const { return Get("position").GetVector(); }
    void Relayout();

    std::size_t GetCount() const { return m_cards.size(); }
    gcCard* GetTop() const { return m_cards.empty() ? nullptr : m_cards.back().first; }
    gcCard* GetCard(std::size_t index) const { return m_cards[index].first; }
    gcPile* GetSource(std::size_t index) const { return m_cards[index].second; }
    bool Holds(const gcCard* card) const;
    void Clear() { m_cards.clear(); }
    void PopBack();
    bool Erase(const gcCard* card);
    void RemoveSourceless();

    // The card takes this pile's face rule.
    void ApplyFace(gcCard* card) const;
    void PlaceCard(gcCard* card);
    // halfTurns: extra half turns about x, y and z.
    void FlyCardIn(gcCard* card, ZOR::ZS_VECTOR3f halfTurns);
    void FlyCardFrom(gcCard* card, gcPile& target);
    gcCard* TakeTopTo(gcPile& target);
    bool ReturnCard(gcCard* card);
    bool MoveCardTo(gcCard* card, gcPile& target);
    // step: seconds between the starts of two cards. function(context) runs once the last card
    // has landed.
    void MoveAllTo(gcPile& target, float step, void* context, gcLandedFunction function);
    void ReturnAll();
    void DealTo(gcPile& target);

    bool HitTest() const;
    // The area an empty pile answers clicks in when it has no back picture (a card's size).
    void SetPlaceSize(float width, float height) { m_placeWidth = width; m_placeHeight = height; }
    bool OnMouseDown(int code);
    bool OnMouseMove();
    void Draw();
    void DrawBack();
    void Update();

    gcFlyParams& GetFlyParams() { return m_fly; }
    gcFlightGroup& GetFlightGroup() { return m_group; }
    ZOR::G_SPRITE& GetBackSprite() { return m_back; }

private:
    static void ApplyFaceOnLanding(void* pile, gcCard* card);
    // The flight of one card into target with this pile's description; no callbacks set.
    void FlyInto(gcCard* card, gcPile& target, gcPile* source, ZOR::ZS_VECTOR3f halfTurns);
    void BeginLandingBatch(void* context = nullptr, gcLandedFunction landed = nullptr);

    gcFlyParams m_fly;
    gcFlightGroup m_group;
    ZOR::G_SPRITE m_back;
    float m_placeWidth = 0.0f;
    float m_placeHeight = 0.0f;
    std::vector<std::pair<gcCard*, gcPile*>> m_cards;
};
