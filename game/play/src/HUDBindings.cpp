/*
 * Ties widgets of a HUD layout to named values and commands. Load reads one binding per XML
 * element, a widget id with its properties, and the other methods walk that list. ResolveLinks
 * fills linked labels from the host, Apply updates widgets when a value changes, and Click passes
 * a widget's action to the host. Widgets are looked up by id on each use and not kept, so a
 * binding whose widget is absent is skipped.
 */
#include "play/HUDBindings.h"

#include "core/Plist.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "play/HUDHost.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiTree.h"

#include <deque>
#include <string>
#include <string_view>

namespace
{

// "a|b" becomes the two keys "a" and "b", which HasToken then compares whole.
std::deque<std::string> Tokens(const std::string& text)
{
    std::deque<std::string> tokens;
    ZOR::SplitInto(tokens, text, '|', true);
    return tokens;
}

bool HasToken(const std::deque<std::string>& tokens, std::string_view key)
{
    for (const std::string& token : tokens)
    {
        if (token == key)
            return true;
    }
    return false;
}

// With no dictionary the value counts as zero, so without a host a non-empty "enable" list
// disables its widget.
double ValueOf(const ZOR::gPlist* dictionary, const char* key)
{
    return dictionary != nullptr ? HUDNumber(dictionary->ValueAt(key)) : 0.0;
}

// "enable": every token's value must be positive; the profile's counters are the keys
// beginning "player_", the level's values all others.
bool AllPositive(const std::deque<std::string>& tokens, const gcHUDHost* host)
{
    const ZOR::gPlist* profile = host != nullptr ? host->GetProfileValues() : nullptr;
    const ZOR::gPlist* level = host != nullptr ? host->GetLevelValues() : nullptr;
    for (const std::string& token : tokens)
    {
        const bool player = token.rfind("player_", 0) == 0;
        // Written as a negated "greater than" so that a value that is not a number fails too.
        if (!(ValueOf(player ? profile : level, token.c_str()) > 0.0))
            return false;
    }
    return true;
}

ZOR::ZC_GUI_WLABEL* AsLabel(ZOR::ZC_GUI_OBJECT* widget)
{
    return dynamic_cast<ZOR::ZC_GUI_WLABEL*>(widget);
}

} // namespace

// Brings the number types a property list may hold to one double by trying each stored type in
// turn. A bool gives 1 or 0, and a value of a type not tried here, such as text, gives 0.
double HUDNumber(const ZOR::gAny& value)
{
    if (const auto* v = value.GetIf<bool>())
        return *v ? 1.0 : 0.0;
    if (const auto* v = value.GetIf<std::int16_t>())
        return *v;
    if (const auto* v = value.GetIf<std::int32_t>())
        return *v;
    if (const auto* v = value.GetIf<std::uint32_t>())
        return *v;
    if (const auto* v = value.GetIf<ZOR::PlistLong>())
        return v->value;
    if (const auto* v = value.GetIf<std::int64_t>())
        return static_cast<double>(*v);
    if (const auto* v = value.GetIf<float>())
        return *v;
    if (const auto* v = value.GetIf<double>())
        return *v;
    return 0.0;
}

// Bindings are added to those already held, so a second call extends the list. An element without
// an id is bound to widget 0.
void gcHUDBindings::Load(const pugi::xml_node& elements)
{
    for (const pugi::xml_node element : elements.children())
    {
        // Comments and text between the elements are children as well and carry no binding.
        if (element.type() != pugi::node_element)
            continue;
        gcHUDBinding binding;
        binding.id = element.attribute("id").as_int(0);
        binding.properties.LoadXml(element);
        m_bindings.push_back(std::move(binding));
    }
}

void gcHUDBindings::ResolveLinks(ZOR::ZCGuiTree& tree, gcHUDHost* host) const
{
    if (host == nullptr)
        return;
    for (const gcHUDBinding& binding : m_bindings)
    {
        if (!binding.properties.Has("link"))
            continue;
        ZOR::ZC_GUI_OBJECT* widget = tree.FindById(binding.id);
        if (widget == nullptr)
            continue;
        // Links are resolved by the host here, whereas Apply reads the changed key from a
        // dictionary.
        const ZOR::ZCProperty* property = host->ResolveLink(binding.properties.Get("link").GetString());
        if (property == nullptr)
            continue;
        if (ZOR::ZC_GUI_WLABEL* label = AsLabel(widget))
            label->SetText(ZOR::Utf8ToWide(property->GetString()));
    }
}

// Handles one changed key. Its value is read once and compared with each binding's lists;
// "disable" is applied after "enable", so it has the last word when both list the key.
void gcHUDBindings::Apply(ZOR::ZCGuiTree& tree, const char* key, const ZOR::gPlist* dictionary,
                          const gcHUDHost* host) const
{
    if (key == nullptr)
        return;
    const std::string_view changed(key);
    // A change announced without its dictionary is read from the dictionary that owns the key.
    if (dictionary == nullptr && host != nullptr)
        dictionary = changed.rfind("player_", 0) == 0 ? host->GetProfileValues() : host->GetLevelValues();
    const double value = ValueOf(dictionary, key);
    for (const gcHUDBinding& binding : m_bindings)
    {
        ZOR::ZC_GUI_OBJECT* widget = tree.FindById(binding.id);
        if (widget == nullptr)
            continue;
        const ZOR::ZCPropertyMap& p = binding.properties;
        // A link is compared as one whole key, not split at "|" like the lists below.
        if (p.Has("link") && p.Get("link").GetString() == changed && dictionary != nullptr)
        {
            if (ZOR::ZC_GUI_WLABEL* label = AsLabel(widget))
                label->SetText(ZOR::Utf8ToWide(dictionary->ValueAt(key).ToString()));
        }
        if (p.Has("enable"))
        {
            const std::deque<std::string> tokens = Tokens(p.Get("enable").GetString());
            // One changed key makes the whole list count again: with "a|b", a rising to 1 still
            // leaves the widget disabled while b is 0. The values come from the host, not from the
            // dictionary passed in.
            if (HasToken(tokens, changed))
                widget->SetEnabled(AllPositive(tokens, host));
        }
        // A key listed twice sets the same state twice; once is enough.
        if (p.Has("disable") && HasToken(Tokens(p.Get("disable").GetString()), changed))
            widget->SetEnabled(value == 0.0);
        // Here only the changed key decides, and anything but zero counts: -1 shows the widget,
        // though it would fail an "enable" test.
        if (p.Has("show") && HasToken(Tokens(p.Get("show").GetString()), changed))
            widget->SetVisible(value != 0.0);
        if (p.Has("hide") && HasToken(Tokens(p.Get("hide").GetString()), changed))
            widget->SetVisible(value == 0.0);
        if (p.Has("pressed") && HasToken(Tokens(p.Get("pressed").GetString()), changed))
        {
            if (auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(widget))
                button->SetLook(value != 0.0 ? ZOR::ZC_GUI_BUTTON5::kPressed : ZOR::ZC_GUI_BUTTON5::kStateLook);
        }
    }
}

void gcHUDBindings::Click(std::int32_t widgetId, gcHUDHost* host) const
{
    if (host == nullptr)
        return;
    for (const gcHUDBinding& binding : m_bindings)
    {
        // The walk does not stop at the first match, so several bindings with one id send their
        // actions in load order.
        if (binding.id == widgetId && binding.properties.Has("action"))
            host->HandleCommand(binding.properties.Get("action").GetString());
    }
}
