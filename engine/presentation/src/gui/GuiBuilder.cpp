/*
 * Turns a parsed XML layout into widgets by looking up each element's name in a locked,
 * process-wide map of builder functions. BuildGui empties the tree and builds one widget for each
 * child element. Builders such as BuildButton5 call ApplyCommonKeys, which builds the children
 * under CONTEXT through CreateWidget and so comes back to the same lookup. The layout name and
 * nesting depth are kept per thread. The remaining functions work on finished widgets: they
 * translate label texts and switch buttons by id.
 */
#include "presentation/GuiBuilder.h"

#include "core/StringTable.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "core/Vector.h"
#include "presentation/GuiButton.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiLabel.h"
#include "presentation/GuiLineBox.h"
#include "presentation/GuiListBox.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/GuiPanel.h"
#include "presentation/GuiProgress.h"
#include "presentation/GuiSlider13.h"

#include <iostream>
#include <map>
#include <mutex>

namespace ZOR
{
namespace
{

struct Registry
{
    std::mutex lock;
    std::map<std::string, ZGuiBuilderFn, std::less<>> builders;

    Registry()
    {
        // The widgets of this library; naming the builders here is what
        // links them into every program that builds a layout.
        builders.emplace("WLABEL", &BuildWLabel);
        builders.emplace("IMAGE", &BuildImage);
        builders.emplace("BUTTON5", &BuildButton5);
        builders.emplace("LINEBOX", &BuildLinebox);
        builders.emplace("LISTBOX", &BuildListbox);
        builders.emplace("PROGRESS_BAR", &BuildProgressBar);
        builders.emplace("SIMPLESLIDER", &BuildSimpleSlider);
        builders.emplace("SLIDER13", &BuildSlider13);
        builders.emplace("CHECKBOX", &BuildCheckbox);
        builders.emplace("CHECKBOX_IOS", &BuildCheckboxIos);
        builders.emplace("PANEL", &BuildPanel);
        builders.emplace("PANEL9", &BuildPanel9);
        builders.emplace("PAGE_NUMBER", &BuildPageNumber);
    }
};

Registry& GetRegistry()
{
    // Created on first use, so registrations made during static initialisation of other files find
    // a complete map. The language makes this first creation thread-safe.
    static Registry registry;
    return registry;
}

// The layout being built on this thread, for messages.
thread_local const char* tSourceName = nullptr;
// How deep "CONTEXT" elements nest at the element being built.
thread_local int tContextDepth = 0;

const char* SourceName()
{
    return tSourceName != nullptr && tSourceName[0] != '\0' ? tSourceName : "an unnamed layout";
}

// Puts the previous name back on every way out, so a build started inside another one does not
// change the name in the outer build's later messages. Only the pointer is kept; the text must
// outlive the scope.
class SourceNameScope
{
public:
    explicit SourceNameScope(const char* name) : m_previous(tSourceName) { tSourceName = name; }
    ~SourceNameScope() { tSourceName = m_previous; }
    SourceNameScope(const SourceNameScope&) = delete;
    SourceNameScope& operator=(const SourceNameScope&) = delete;

private:
    const char* m_previous;
};

std::unique_ptr<ZC_GUI_OBJECT> BuildElement(const pugi::xml_node& element)
{
    const ZGuiBuilderFn builder = FindGuiBuilder(element.name());
    if (builder == nullptr)
    {
        std::cerr << "GUI: skipped unknown element \"" << element.name() << "\" in " << SourceName() << "\n";
        return nullptr;
    }
    // The registry lock is already released here, since FindGuiBuilder returned a copy of the
    // pointer. A builder with nested widgets looks up more names, and locking the same std::mutex
    // twice on one thread would not work.
    return builder(element);
}

} // namespace

// A null builder removes the name, and a known name is replaced, including the ones the registry
// starts with.
void RegisterGuiBuilder(const std::string& elementName, ZGuiBuilderFn builder)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    if (builder == nullptr)
        registry.builders.erase(elementName);
    else
        registry.builders[elementName] = builder;
}

ZGuiBuilderFn FindGuiBuilder(const std::string& elementName)
{
    Registry& registry = GetRegistry();
    const std::lock_guard<std::mutex> guard(registry.lock);
    const auto found = registry.builders.find(elementName);
    return found != registry.builders.end() ? found->second : nullptr;
}

bool GuiBool(const char* text)
{
    if (text == nullptr)
        return false;
    // Only the first character counts: "true", "Yes" and "1" are true, while "on", "0" and an
    // empty text are false.
    const char c = text[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

std::int32_t GuiInt(const char* text)
{
    return text != nullptr ? ParseInt(text) : 0;
}

float GuiFloat(const char* text)
{
    return text != nullptr ? ParseFloat(text) : 0.0f;
}

void BuildGui(ZCGuiTree& tree, const pugi::xml_node& element, const char* name, const char* sourceName)
{
    const SourceNameScope scope(sourceName);
    pugi::xml_node source = element;
    // Without a name the element's own children are the widgets. With one, the child whose NAME
    // matches holds them, or else the first child that is an element; the loop steps over comments
    // and text.
    if (name != nullptr)
    {
        source = element.find_child_by_attribute("NAME", name);
        if (!source)
            source = element.first_child();
        while (source && source.type() != pugi::node_element)
            source = source.next_sibling();
    }
    // Cleared even when no source was found; an empty node has no children, so the tree then ends
    // up empty.
    tree.RemoveAll();
    for (const pugi::xml_node& child : source.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        // A builder may return null, for example when a required attribute is missing; that
        // element is left out and the rest still gets built.
        if (auto widget = BuildElement(child))
            tree.AddWidget(std::move(widget));
    }
    tree.RebuildLayers();
}

std::unique_ptr<ZC_GUI_OBJECT> CreateWidget(const pugi::xml_node& element)
{
    // Children of CONTEXT arrive here unfiltered, so comments and text must be dropped before they
    // are reported as unknown elements.
    if (element.type() != pugi::node_element)
        return nullptr;
    return BuildElement(element);
}

void ApplyCommonKeys(ZC_GUI_OBJECT& widget, const pugi::xml_node& element)
{
    if (const pugi::xml_node transform = element.child("TRANSFORM"))
        widget.GetTransform().Parse(transform.child_value());
    if (const pugi::xml_node size = element.child("SIZE"))
    {
        ZS_VECTOR2i value{0, 0};
        value.Parse(size.child_value());
        widget.SetSize(value.x, value.y);
    }
    if (const pugi::xml_node position = element.child("POSITION"))
    {
        ZS_VECTOR2i value{0, 0};
        value.Parse(position.child_value());
        widget.SetPosition(static_cast<float>(value.x), static_cast<float>(value.y), 0.0f);
    }
    if (const pugi::xml_node context = element.child("CONTEXT"))
    {
        // Building and every walk recurse once per level; a damaged layout
        // must not nest deep enough to exhaust the stack.
        if (tContextDepth >= kMaxGuiNesting)
        {
            std::cerr << "GUI: skipped widgets nested deeper than " << kMaxGuiNesting << " levels in "
                      << SourceName() << "\n";
        }
        else
        {
            // Counts levels along one path, not widgets: the decrement lets the next sibling start
            // at the same depth. At the limit the widget itself is kept and only its children are
            // skipped.
            ++tContextDepth;
            for (const pugi::xml_node& child : context.children())
            {
                if (auto built = CreateWidget(child))
                    widget.AddChild(std::move(built));
            }
            --tContextDepth;
        }
    }
    // After the children exist, so that a hidden or disabled container
    // hides or disables its whole subtree.
    if (const pugi::xml_attribute enable = element.attribute("ENABLE"))
        widget.SetEnabled(GuiBool(enable.value()));
    if (const pugi::xml_attribute visible = element.attribute("VISIBLE"))
        widget.SetVisible(GuiBool(visible.value()));
}

void LocalizeGui(ZC_GUI_OBJECT* widget, const ZCStringTable* table)
{
    if (widget == nullptr || table == nullptr)
        return;
    if (widget->GetType() == kGuiTypeLabel)
    {
        if (auto* label = dynamic_cast<ZC_GUI_WLABEL*>(widget))
        {
            // The label's present text is the lookup key and is then overwritten, so a second run
            // would look up the translation instead of the key.
            const std::string key = WideToUtf8(label->GetText());
            label->SetText(Utf8ToWide(table->Find(key.c_str())));
        }
    }
    for (ZC_GUI_OBJECT* child : widget->GetChildren())
        LocalizeGui(child, table);
}

namespace
{

// Gives null for an unknown id as well as for a widget of another kind, and the four functions
// below then do nothing.
ZC_GUI_BUTTON5* FindButton(ZCGuiTree& tree, std::int32_t id)
{
    return dynamic_cast<ZC_GUI_BUTTON5*>(tree.FindById(id));
}

} // namespace

void DisableGuiButton(ZCGuiTree& tree, std::int32_t id)
{
    if (ZC_GUI_BUTTON5* button = FindButton(tree, id))
        button->SetEnabled(false);
}

void EnableGuiButton(ZCGuiTree& tree, std::int32_t id)
{
    if (ZC_GUI_BUTTON5* button = FindButton(tree, id))
        button->SetEnabled(true);
}

void HideGuiButton(ZCGuiTree& tree, std::int32_t id)
{
    if (ZC_GUI_BUTTON5* button = FindButton(tree, id))
    {
        button->SetVisible(false);
        // Invisibility only stops the drawing; the disabled state is what keeps an unseen button
        // from reacting to hover and press.
        button->SetEnabled(false);
    }
}

void ShowGuiButton(ZCGuiTree& tree, std::int32_t id)
{
    if (ZC_GUI_BUTTON5* button = FindButton(tree, id))
    {
        button->SetVisible(true);
        // Enables the button in every case, even if it was disabled before it was hidden.
        button->SetEnabled(true);
    }
}

} // namespace ZOR
