#pragma once

// The bindings of a heads-up-display panel: widgets of its layout tied to named values. Each
// binding is a widget id and the key/value settings of one child of the layout's "elements":
// "link" shows a value on a label, "enable" and "disable" switch a widget by values, "show"
// and "hide" make it visible or not, "pressed" holds a button in its pressed look while the
// value is not 0, "action" sends a command when the widget is clicked. Lists
// inside one setting are joined by "|". A binding whose widget is not in the panel is ignored.
// The widgets are looked up in the tree each time, so the bindings hold no widget pointers.

#include "core/PropertyMap.h"

#include <pugixml.hpp>

#include <cstdint>
#include <vector>

namespace ZOR
{
class ZCGuiTree;
class gAny;
class gPlist;
} // namespace ZOR

class gcHUDHost;

struct gcHUDBinding
{
    std::int32_t id = 0;
    ZOR::ZCPropertyMap properties;
};

class gcHUDBindings
{
public:
    // Appends one binding per child element of "elements", in order ("id" 0 when absent).
    void Load(const pugi::xml_node& elements);
    // Shows the text of every link the host resolves on the binding's label.
    void ResolveLinks(ZOR::ZCGuiTree& tree, gcHUDHost* host) const;
    // A value changed: key and the dictionary that holds it (the profile's or the level's).
    void Apply(ZOR::ZCGuiTree& tree, const char* key, const ZOR::gPlist* dictionary,
               const gcHUDHost* host) const;
    // The commands of the bindings of the clicked widget go to the host, in order.
    void Click(std::int32_t widgetId, gcHUDHost* host) const;

    const std::vector<gcHUDBinding>& GetBindings() const { return m_bindings; }

private:
    std::vector<gcHUDBinding> m_bindings;
};

// The value as a number: the numeric kinds and bools by value, anything else (text, missing) 0.
double HUDNumber(const ZOR::gAny& value);
