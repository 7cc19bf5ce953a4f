/*
 * Builds and updates the controls of screens with a paged list: the list and its dots come from
 * layout elements and are parented to the window's transform, and the previous and next buttons
 * follow the list's state. Missing elements or attributes give null or leave a default in place.
 * Two text helpers complete it, one putting a count into a layout's format, the other breaking
 * text into lines by measured width.
 */
#include "PagedScreen.h"

#include "app/Globals.h"
#include "app/TextFill.h"
#include "core/StringTable.h"
#include "core/Text.h"
#include "core/TextUtf8.h"
#include "core/Vector.h"
#include "presentation/GuiBuilder.h"
#include "presentation/GuiButton.h"
#include "presentation/Font.h"
#include "presentation/GuiLabel.h"
#include "presentation/PageDots.h"
#include "presentation/Window.h"

#include <algorithm>

namespace pagedscreen
{

ZOR::ZCPages* LoadPages(ZOR::ZCWindow& window, const pugi::xml_node& root, ZOR::ZIPagesDelegate& delegate,
                        bool fromFile)
{
    const pugi::xml_node element = root.child("gPages");
    if (!element)
        return nullptr;
    auto pages = std::make_unique<ZOR::ZCPages>();
    pages->SetDelegate(&delegate);
    if (fromFile) {
        // On failure the unique_ptr frees the pages before the window has seen them.
        if (!pages->LoadFromFile(element.attribute("file").value()))
            return nullptr;
    } else {
        pages->Load(element);
    }
    PlacePages(*pages, element, window);
    return static_cast<ZOR::ZCPages*>(window.AddBot(std::move(pages)));
}

void PlacePages(ZOR::ZCPages& pages, const pugi::xml_node& element, ZOR::ZCWindow& window)
{
    pages.SetParent(&window.GetWindowTransform());
    const pugi::xml_attribute x = element.attribute("pos_x");
    const pugi::xml_attribute y = element.attribute("pos_y");
    if (x && y)
        pages.SetPosition(static_cast<float>(ZOR::ParseInt(x.value())), static_cast<float>(ZOR::ParseInt(y.value())));
}

std::unique_ptr<ZOR::ZCPageDots> MakePageDots(ZOR::ZCWindow& window, const pugi::xml_node& settings,
                                              const ZOR::ZCPages* pages)
{
    const pugi::xml_attribute file = settings.attribute("page_number");
    if (!file)
        return nullptr;
    auto dots = std::make_unique<ZOR::ZCPageDots>(file.value());
    if (const pugi::xml_attribute pos = settings.attribute("pos")) {
        // A "pos" that does not parse leaves the dots at their default position.
        ZOR::ZS_VECTOR2f at;
        if (at.Parse(pos.value()))
            dots->SetPosition(at.x, at.y);
    }
    dots->SetParent(&window.GetWindowTransform());
    if (pages != nullptr)
        dots->SetCount(static_cast<std::uint32_t>(pages->GetPageCount()));
    return dots;
}

void UpdatePageButtons(ZOR::ZCGuiTree& tree, const ZOR::ZCPages* pages, std::int32_t prevId, std::int32_t nextId)
{
    if (pages == nullptr || pages->IsSlideEnabled())
        return;
    const bool hasPrev = pages->HasPrevPage();
    const bool hasNext = pages->HasNextPage();
    for (const auto& [id, enabled] : {std::pair{prevId, hasPrev}, std::pair{nextId, hasNext}}) {
        // Null for an id not in the tree as well as for a widget of another class; the other
        // button is still handled.
        auto* button = dynamic_cast<ZOR::ZC_GUI_BUTTON5*>(tree.FindById(id));
        if (button == nullptr)
            continue;
        button->SetEnabled(enabled);
        // A button enabled under the cursor shows its hover at once.
        if (enabled)
            button->OnMouseMove();
    }
}

void LocaliseLabels(ZOR::ZC_GUI_OBJECT& widget)
{
    ZOR::LocalizeGui(&widget, gcGlobals::Get().GetStringTable());
}

std::wstring FormatCount(const std::wstring& format, std::int32_t value)
{
    const std::wstring number = ZOR::ToWString(value);
    int left = 0;
    // Flags and width are accepted and ignored: counts are shown in full.
    const std::wstring filled = FillFirstConversion(
        format, [](const gTextConversion& c) { return c.letter == L'd' || c.letter == L'i'; },
        [&number](const gTextConversion&) { return number; }, &left);
    // A nonzero left means conversions remain after the first fill: "Level %d" with 7 gives "Level
    // 7", but "%d of %d" gives just "7".
    return left == 0 ? filled : number;
}

std::wstring WrapToWidth(const ZOR::ZCFont& font, const std::wstring& text, std::int32_t width)
{
    if (width <= 0 || !font.IsLoaded())
        return text;
    std::wstring out;
    std::wstring line;
    std::size_t start = 0;
    // If the width takes "aa bb" but not "aa bb cc", the third word sends "aa bb" to out and
    // starts the next line. At the end of the text min turns npos into the size, and start becomes
    // size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(L" \n", start), text.size());
        const std::wstring word = text.substr(start, end - start);
        const std::wstring joined = line.empty() ? word : line + L' ' + word;
        // A word too wide on its own is accepted on an empty line; without that test an empty line
        // would go out before it.
        if (!line.empty() && font.MeasureLine(joined) > width) {
            out += line + L'\n';
            line = word;
        } else {
            line = joined;
        }
        if (end < text.size() && text[end] == L'\n') {
            out += line + L'\n';
            line.clear();
        }
        start = end + 1;
    }
    return out + line;
}

} // namespace pagedscreen
