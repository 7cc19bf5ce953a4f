/*
 * Keeps the in-game panels in step with play: bound widgets, a floating text when a linked value
 * rises, a gauge, a count of special cards and a row of bowling scores. The base panel receives
 * player value changes, applies them to its bound elements and then passes them to the subclass
 * hook. The two progress panels also listen for board events, keep their own totals and draw the
 * numbers themselves on top of the window. OnGuiLoaded has to run before OnSettingsLoaded, because
 * the counter takes its start position from the label found there. Widget pointers are borrowed
 * from the GUI tree and may be null, in which case that part of the panel stays idle.
 */
#include "play/HUDPanels.h"

#include "core/Plist.h"
#include "core/StringTable.h"
#include "core/TextFormat.h"
#include "core/TextUtf8.h"
#include "play/Card.h"
#include "play/HUDServices.h"
#include "presentation/Bot.h"
#include "presentation/Font.h"
#include "presentation/GuiImage.h"
#include "presentation/GuiLabel.h"
#include "presentation/Sprite.h"

#include <climits>
#include <cmath>
#include <memory>

namespace
{

// A null card counts as not special, so the pair handlers can pass on whatever the event carries.
bool IsSpecial(const gcCard* card)
{
    return card != nullptr && card->GetState().special != 0;
}

// The result is 0, 1 or 2; a pair with one special card and one null card gives 1.
int SpecialCount(const gcCard* first, const gcCard* second)
{
    return (IsSpecial(first) ? 1 : 0) + (IsSpecial(second) ? 1 : 0);
}

// Yields null both for an unknown id and for a widget of another type, since dynamic_cast of null
// is null. Callers need just one check.
template <typename Widget> Widget* FindWidget(ZOR::ZCGuiTree& tree, std::int32_t id)
{
    return dynamic_cast<Widget*>(tree.FindById(id));
}

// Converting a double outside the range of int is undefined behaviour, so the limits are tested
// before the cast. The cast then drops the fraction: 7.9 becomes 7 and -7.9 becomes -7.
int ClampToInt(double value)
{
    // The comparison is negated so that NaN, which compares false with everything, lands here too.
    // It is then told apart by being unequal to itself and becomes 0.
    if (!(value > static_cast<double>(INT_MIN)))
        return value != value ? 0 : INT_MIN;
    if (value > static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

// The floating text's format comes from the string table, a data file: it may take one
// integer ("%d" or "%i", with the "0" flag and a width, as the engine's formatter knows them)
// and "%%", nothing else, since any other conversion would read an argument that is not there.
bool IsSingleIntFormat(const std::wstring& format)
{
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != L'%')
            continue;
        // Steps over the percent sign. If it was the last character, i now equals the size and the
        // check for a conversion letter below refuses the format.
        ++i;
        if (i < format.size() && format[i] == L'%')
            continue;
        while (i < format.size() && format[i] == L'0')
            ++i;
        // For "%05d" the loop above takes the 0, this one takes the 5, and the d is then accepted
        // as the conversion.
        while (i < format.size() && format[i] >= L'0' && format[i] <= L'9')
            ++i;
        if (i >= format.size() || std::wstring_view(L"di").find(format[i]) == std::wstring_view::npos)
            return false;
        ++conversions;
    }
    // A text without a conversion passes as well, so a fixed caption is allowed. Two integers are
    // refused because FormatIncrease supplies one argument.
    return conversions <= 1;
}

// Doubles each percent sign so that the formatter prints it as a plain character: "50% up" becomes
// "50%% up" and appears as "50% up" again.
std::wstring Literal(const std::wstring& text)
{
    std::wstring out;
    for (const wchar_t c : text)
    {
        out += c;
        if (c == L'%')
            out += L'%';
    }
    return out;
}

} // namespace

// ---- gcHUD_Base ----

gcHUD_Base::gcHUD_Base(const gcHUDServices& services) : m_services(services)
{
    // Derived panels add their own Listen entries to this same listener, so the single AddListener
    // call below serves them too and they must not register again.
    Listen<ZOR::EVENT_PLAYER_VALUE_CHANGED, &gcHUD_Base::OnPlayerValueChanged>(this);
    m_services.events.AddListener(this);
}

gcHUD_Base::~gcHUD_Base() = default;

void gcHUD_Base::OnSettingsLoaded(const pugi::xml_node& settings)
{
    m_elements.Load(settings.child("elements"));
    // Links are resolved on the elements just loaded, so this has to follow Load.
    m_elements.ResolveLinks(GetTree(), m_services.host);
    m_properties.LoadXml(settings.child("properties"));
}

void gcHUD_Base::OnGuiClick(std::int32_t widgetId)
{
    m_elements.Click(widgetId, m_services.host);
}

// Empty by default: a panel whose element bindings do all the work need not override it.
void gcHUD_Base::OnValueChanged(const char*, ZOR::gPlist*) {}

void gcHUD_Base::OnPlayerValueChanged(const char* key, ZOR::gPlist* dictionary)
{
    m_elements.Apply(GetTree(), key, dictionary, m_services.host);
    OnValueChanged(key, dictionary);
}

// ---- gcHUD_Counter ----

gcHUD_Counter::gcHUD_Counter(const gcHUDServices& services) : gcHUD_Base(services) {}

gcHUD_Counter::~gcHUD_Counter() = default;

void gcHUD_Counter::OnGuiLoaded(const pugi::xml_node&)
{
    // The label is optional. Without it no text is queued, but the last value is still tracked.
    m_label = FindWidget<ZOR::ZC_GUI_WLABEL>(GetTree(), 4);
}

void gcHUD_Counter::OnSettingsLoaded(const pugi::xml_node& settings)
{
    gcHUD_Base::OnSettingsLoaded(settings);
    // Start and end are the same at first, so without a usable "effect_shift" the text changes
    // colour in place.
    if (m_label != nullptr)
        m_basePosition = m_endPosition = m_label->GetTransform().GetPosition();
    const ZOR::ZCPropertyMap& p = GetProperties();
    m_effectTime = p.Get("effect_time").GetFloat();
    // The hex strings become float colours because the colour bot interpolates between the two.
    m_startColor = ZOR::ZS_COLORf(ZOR::ZS_COLOR::FromHex(p.Get("effect_color_start").GetString()).ToARGB());
    m_endColor = ZOR::ZS_COLORf(ZOR::ZS_COLOR::FromHex(p.Get("effect_color_end").GetString()).ToARGB());
    const std::string& textKey = p.Get("effect_text").GetString();
    // Without a string table the key itself serves as the text.
    m_effectText =
        ZOR::Utf8ToWide(Services().strings != nullptr ? Services().strings->Get(textKey) : textKey);
    // The shift is relative to the label's own place and leaves z alone: a label at (100, 50) with
    // a shift of (0, -30) ends at (100, 20). A value that fails to parse leaves the end position
    // unchanged.
    ZOR::ZS_VECTOR2f shift;
    if (p.Has("effect_shift") && shift.Parse(p.Get("effect_shift").GetString()))
    {
        m_endPosition.x += shift.x;
        m_endPosition.y += shift.y;
    }
    if (m_label != nullptr)
        m_label->SetVisible(false);
}

void gcHUD_Counter::OnShowStart()
{
    // Effects cut short by the last hide are dropped with their texts; the label waits hidden
    // for the next increase.
    if (m_move != nullptr)
        RemoveBot(m_move);
    if (m_color != nullptr)
        RemoveBot(m_color);
    // The pointers are cleared along with the bots they named. m_lastValue is kept, so the first
    // change after the panel opens is measured against the last value seen while it was open.
    m_move = nullptr;
    m_color = nullptr;
    m_queue.clear();
    if (m_label != nullptr)
        m_label->SetVisible(false);
}

// Turns a change of the value named by "effect_link" into a floating text. Changes that arrive
// while the panel is closed return before m_lastValue is touched.
void gcHUD_Counter::OnValueChanged(const char* key, ZOR::gPlist* dictionary)
{
    if (!IsOpen() || key == nullptr || dictionary == nullptr)
        return;
    const ZOR::ZCPropertyMap& p = GetProperties();
    if (!p.Has("effect_link") || p.Get("effect_link").GetString() != key)
        return;
    const int value = ClampToInt(HUDNumber(dictionary->ValueAt(key)));
    // Widened before subtracting, since the gap between two ints can exceed int: from INT_MIN to
    // INT_MAX it is 4294967295.
    const long long increase = static_cast<long long>(value) - m_lastValue;
    // Zero on either side is treated as a start or reset, not a gain: 0 to 500 shows nothing,
    // while 500 to 650 queues a text for 150.
    if (increase > 0 && m_label != nullptr && m_lastValue != 0 && value != 0)
        Enqueue(FormatIncrease(increase));
    // Stored after a drop as well, which makes the lower value the new base: 650, 400, 450 shows a
    // gain of 50 at the end.
    m_lastValue = value;
}

// With "+%d" an increase of 150 reads "+150". A format that fails the check is shown as it is
// written, without the amount.
std::wstring gcHUD_Counter::FormatIncrease(long long increase) const
{
    // The conversion takes an int, so larger gains are capped at INT_MAX instead of wrapping.
    const int amount = increase > INT_MAX ? INT_MAX : static_cast<int>(increase);
    std::wstring text;
    if (IsSingleIntFormat(m_effectText))
        ZOR::FormatWide(text, m_effectText.c_str(), amount);
    else
        ZOR::FormatWide(text, Literal(m_effectText).c_str());
    return text;
}

void gcHUD_Counter::Enqueue(std::wstring text)
{
    m_queue.push_back(std::move(text));
    // The front of the queue is the text on screen. A size of 1 means nothing was running;
    // otherwise OnMoveFinished starts this text when its turn comes.
    if (m_queue.size() == 1)
        StartEffect();
}

// Shows the front text without removing it. It stays queued until its move ends, which is how
// Enqueue knows that an effect is running.
void gcHUD_Counter::StartEffect()
{
    if (m_label == nullptr || m_queue.empty())
        return;
    m_label->SetVisible(true);
    m_label->SetColor(m_startColor.ToARGB());
    m_label->SetText(m_queue.front());
    // The previous effect left the label at the end position, so it is put back before the new
    // move begins.
    m_label->GetTransform().SetPositionVec3(m_basePosition);
    auto move = std::make_unique<ZOR::ZCBot_Move>(m_label->GetTransform(), m_basePosition, m_endPosition,
                                                  m_effectTime, 0.0f);
    move->SetFinishCallback(this, &gcHUD_Counter::OnMoveFinished);
    auto color = std::make_unique<ZOR::ZCBot_LerpTick<ZOR::ZS_COLORf>>(
        m_effectTime, &m_startColor, &m_endColor, this, &gcHUD_Counter::SetLabelColor, 0.0f);
    color->SetFinishCallback(this, &gcHUD_Counter::OnColorFinished);
    // The raw pointers are taken before ownership passes to AddBot, as the unique_ptrs are empty
    // afterwards. They let OnShowStart and OnMoveFinished reach the running bots.
    m_move = move.get();
    m_color = color.get();
    AddBot(std::move(move));
    AddBot(std::move(color));
}

// The move decides when an effect is over; the bots know the panel only as a void pointer, hence
// the cast.
void gcHUD_Counter::OnMoveFinished(void* self)
{
    auto* counter = static_cast<gcHUD_Counter*>(self);
    counter->m_move = nullptr;
    // The colour fade of this effect ends with it, before the next one starts, so its last
    // tick cannot paint over the next text's start colour.
    if (counter->m_color != nullptr)
        static_cast<ZOR::ZC_BASE*>(counter->m_color)->Message(ZOR::kMsgFinishNow);
    if (counter->m_label != nullptr)
        counter->m_label->SetVisible(false);
    // The finished text leaves the queue before StartEffect runs, because StartEffect shows
    // whatever is at the front.
    if (!counter->m_queue.empty())
        counter->m_queue.pop_front();
    if (!counter->m_queue.empty())
        counter->StartEffect();
}

// Drops the pointer so that later code does not message or remove a fade that has already ended.
void gcHUD_Counter::OnColorFinished(void* self)
{
    static_cast<gcHUD_Counter*>(self)->m_color = nullptr;
}

void gcHUD_Counter::SetLabelColor(void* self, const ZOR::ZS_COLORf* color)
{
    auto* counter = static_cast<gcHUD_Counter*>(self);
    if (counter->m_label != nullptr)
        counter->m_label->SetColor(color->ToARGB());
}

// ---- gcHUD_Multipler ----

gcHUD_Multipler::gcHUD_Multipler(const gcHUDServices& services) : gcHUD_Counter(services) {}

// Looked up on each call, so there is no cached pointer to keep valid. The const_cast is there to
// reach GetTree from a const method; the lookup changes nothing.
ZOR::G_ANIMATION* gcHUD_Multipler::GetGauge() const
{
    auto* image = dynamic_cast<ZOR::ZC_GUI_IMAGE*>(const_cast<gcHUD_Multipler*>(this)->GetTree().FindById(1));
    return image != nullptr ? &image->GetSprite() : nullptr;
}

void gcHUD_Multipler::OnLoadResources()
{
    if (ZOR::G_ANIMATION* gauge = GetGauge())
        gauge->SetFrame(0);
}

void gcHUD_Multipler::OnValueChanged(const char* key, ZOR::gPlist* dictionary)
{
    // The base call comes first and runs for every key, because the floating text may be linked to
    // a different value than the gauge.
    gcHUD_Counter::OnValueChanged(key, dictionary);
    ZOR::G_ANIMATION* gauge = GetGauge();
    if (gauge == nullptr || key == nullptr || dictionary == nullptr ||
        std::string_view(key) != "multipler_percent")
        return;
    const int frames = gauge->GetFrameCount();
    const float fraction = static_cast<float>(HUDNumber(dictionary->ValueAt(key)));
    // A fraction below 0 or not a number has no frame; the gauge stays as it is.
    const float product = static_cast<float>(frames) * fraction;
    if (!(product >= 0.0f))
        return;
    // Frames run from 0 to the count minus 1. With 20 frames a fraction of 0.5 selects frame 10,
    // while 1.0 gives 20, which is no frame, and leaves the gauge unchanged.
    if (product < static_cast<float>(frames))
        gauge->SetFrame(static_cast<int>(product));
}

// ---- gcHUD_LevelProgress ----

gcHUD_LevelProgress::gcHUD_LevelProgress(const gcHUDServices& services) : gcHUD_Base(services)
{
    Listen<ZOR::EVENT_LEVEL_STARTED, &gcHUD_LevelProgress::OnLevelStarted>(this);
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcHUD_LevelProgress::OnPairRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcHUD_LevelProgress::OnPairRestored>(this);
    Listen<ZOR::EVENT_CARD_REMOVED, &gcHUD_LevelProgress::OnCardRemoved>(this);
    Listen<ZOR::EVENT_CARD_RESTORED, &gcHUD_LevelProgress::OnCardRestored>(this);
}

gcHUD_LevelProgress::~gcHUD_LevelProgress() = default;

void gcHUD_LevelProgress::OnGuiLoaded(const pugi::xml_node&)
{
    // Widget 2 marks where the number is drawn. The animation belongs to widget 1's image, so its
    // pointer is valid only as long as that image is.
    m_anchor = FindWidget<ZOR::ZC_GUI_IMAGE>(GetTree(), 2);
    auto* image = FindWidget<ZOR::ZC_GUI_IMAGE>(GetTree(), 1);
    m_animation = image != nullptr ? &image->GetSprite() : nullptr;
}

// Only the score font: this panel has no bindings of its own.
void gcHUD_LevelProgress::OnSettingsLoaded(const pugi::xml_node& settings)
{
    m_font.Load(settings.child("font_score"), Services().fonts);
}

void gcHUD_LevelProgress::OnLoadResources()
{
    // The manager's fonts are loaded once, at start-up; a panel loaded before them finds its
    // font now.
    if (m_font.font == nullptr && !m_font.name.empty() && Services().fonts != nullptr)
        m_font.font = Services().fonts->Find(m_font.name);
}

void gcHUD_LevelProgress::PlayAnimation()
{
    if (m_animation != nullptr)
        m_animation->Play(0.0f);
}

// The count can rise by two, but the animation starts once per pair.
void gcHUD_LevelProgress::OnPairRemoved(gcCard* first, gcCard* second)
{
    const int specials = SpecialCount(first, second);
    m_count += specials;
    if (specials > 0)
        PlayAnimation();
}

// Takes off exactly what OnPairRemoved added for the same two cards, without playing the
// animation.
void gcHUD_LevelProgress::OnPairRestored(gcCard* first, gcCard* second)
{
    m_count -= SpecialCount(first, second);
}

void gcHUD_LevelProgress::OnCardRemoved(gcCard* card)
{
    if (!IsSpecial(card))
        return;
    ++m_count;
    PlayAnimation();
}

void gcHUD_LevelProgress::OnCardRestored(gcCard* card)
{
    if (IsSpecial(card))
        --m_count;
}

// The window is drawn first so that the number lies on top of it.
void gcHUD_LevelProgress::Draw()
{
    ZCWindow::Draw();
    if (m_font.font == nullptr)
        return;
    ZOR::ZS_VECTOR3f at;
    // The number is drawn outside the widget tree, so it needs the anchor's world position, not
    // its position within its parent.
    if (m_anchor != nullptr)
        at = m_anchor->GetTransform().GetWorld().position;
    // The font comes from the shared manager and other users may have changed its settings, so
    // colour and hot spot are set before each drawing.
    m_font.font->SetColor(m_font.color);
    m_font.font->SetHotSpot(m_font.hotSpot);
    m_font.font->DrawString(at.x, at.y, std::to_wstring(m_count));
}

// ---- gcHUD_LevelProgress_Bowling ----

gcHUD_LevelProgress_Bowling::gcHUD_LevelProgress_Bowling(const gcHUDServices& services) : gcHUD_Base(services)
{
    Listen<ZOR::EVENT_LEVEL_STARTED, &gcHUD_LevelProgress_Bowling::OnLevelStarted>(this);
    Listen<ZOR::EVENT_PAIR_REMOVED, &gcHUD_LevelProgress_Bowling::OnPairRemoved>(this);
    Listen<ZOR::EVENT_PAIR_RESTORED, &gcHUD_LevelProgress_Bowling::OnPairRestored>(this);
    Listen<ZOR::EVENT_STOCK_EMPTY, &gcHUD_LevelProgress_Bowling::OnStockEmpty>(this);
}

gcHUD_LevelProgress_Bowling::~gcHUD_LevelProgress_Bowling() = default;

void gcHUD_LevelProgress_Bowling::OnGuiLoaded(const pugi::xml_node&)
{
    m_box = FindWidget<ZOR::ZC_GUI_IMAGE>(GetTree(), 2);
    // Hidden because Draw uses this one box as a stamp for each slot; the window's own drawing
    // must not add another copy.
    if (m_box != nullptr)
        m_box->SetVisible(false);
    auto* image = FindWidget<ZOR::ZC_GUI_IMAGE>(GetTree(), 1);
    m_pins = image != nullptr ? &image->GetSprite() : nullptr;
}

void gcHUD_LevelProgress_Bowling::OnSettingsLoaded(const pugi::xml_node& settings)
{
    gcHUD_Base::OnSettingsLoaded(settings);
    m_font.Load(settings.child("font_score"), Services().fonts);
    // This is the offset from one slot to the next. Without the attribute m_step keeps its value.
    if (const pugi::xml_attribute shift = settings.attribute("score_shift"))
        m_step.Parse(shift.value());
}

void gcHUD_LevelProgress_Bowling::OnLoadResources()
{
    // Repeats the lookup for a font that was named in the settings but not yet available then.
    if (m_font.font == nullptr && !m_font.name.empty() && Services().fonts != nullptr)
        m_font.font = Services().fonts->Find(m_font.name);
}

// The board restarts the level for each further ball of a frame and keeps the balls already
// played; the frame shown is the board's, with a new ball in play.
void gcHUD_LevelProgress_Bowling::OnLevelStarted()
{
    m_balls.clear();
    if (Services().frameBalls)
        m_balls = Services().frameBalls();
    // The new ball starts at 0 behind those already played: a frame with 7 so far becomes 7, 0.
    // With no frameBalls callback the list is just 0.
    m_balls.push_back(0);
    m_slotCount = kSlotCount;
    ShowPins();
}

void gcHUD_LevelProgress_Bowling::OnPairRemoved(gcCard* first, gcCard* second)
{
    // A pair may arrive before a level start has filled the list, and back() on an empty vector is
    // undefined.
    if (m_balls.empty())
        m_balls.push_back(0);
    m_balls.back() += SpecialCount(first, second);
    ShowPins();
}

void gcHUD_LevelProgress_Bowling::OnPairRestored(gcCard* first, gcCard* second)
{
    if (m_balls.empty())
        m_balls.push_back(0);
    m_balls.back() -= SpecialCount(first, second);
    ShowPins();
}

void gcHUD_LevelProgress_Bowling::OnStockEmpty()
{
    // Later pairs count towards this new ball. The pins need no redraw, as adding 0 leaves the sum
    // as it was.
    m_balls.push_back(0);
}

void gcHUD_LevelProgress_Bowling::ShowPins()
{
    if (m_pins == nullptr)
        return;
    long long sum = 0;
    for (const int ball : m_balls)
        sum += ball;
    // The animation's frame is the sum modulo its frame count; a sum below 0 (an undo the
    // frame never counted) shows no pins down rather than a frame outside the strip.
    const int frames = m_pins->GetFrameCount();
    // With balls of 7 and 2 and 11 frames this shows frame 9; a sum of 12 wraps to frame 1. The
    // remainder is below an int count, so the cast loses nothing.
    m_pins->SetFrame(sum > 0 ? static_cast<int>(sum % frames) : 0);
}

void gcHUD_LevelProgress_Bowling::Draw()
{
    ZCWindow::Draw();
    if (m_box == nullptr)
        return;
    ZOR::ZS_TRANSFORM& transform = m_box->GetTransform();
    // Both positions are read before the loop moves the box. The same offset is then added to
    // each, which keeps the number with its box: a step of (40, 0) puts slot 2 at 80 to the right.
    const ZOR::ZS_VECTOR3f home = transform.GetPosition();
    const ZOR::ZS_VECTOR3f world = transform.GetWorld().position;
    if (m_font.font != nullptr)
    {
        m_font.font->SetColor(m_font.color);
        m_font.font->SetHotSpot(m_font.hotSpot);
    }
    m_box->SetVisible(true);
    for (int i = 0; i < m_slotCount; ++i)
    {
        const float dx = m_step.x * static_cast<float>(i);
        const float dy = m_step.y * static_cast<float>(i);
        transform.SetPosition(home.x + dx, home.y + dy, home.z);
        m_box->Draw();
        // Slots past the balls played so far get an empty box.
        if (m_font.font != nullptr && static_cast<std::size_t>(i) < m_balls.size())
            m_font.font->DrawString(world.x + dx, world.y + dy,
                                    std::to_wstring(m_balls[static_cast<std::size_t>(i)]));
    }
    // Without this the box would start the next frame from the last slot and the row would drift.
    // Hiding it again keeps it out of the window's own drawing.
    transform.SetPositionVec3(home);
    m_box->SetVisible(false);
}
