#pragma once

// What the paged screens share: the placing of their lists (help, options, packs, shop and
// trophies); for the shop and the trophies, their paged list read from the window's "gPages"
// child, the page dots of their settings, the previous and next buttons that follow the list,
// the localised texts and the counts formatted into a layout's text.

#include "presentation/Pages.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace ZOR
{
class ZCFont;
class ZCGuiTree;
class ZCPageDots;
class ZCWindow;
class ZC_GUI_OBJECT;
} // namespace ZOR

namespace pagedscreen
{

// The pages of the window element's "gPages" child, made with the delegate, parented to the
// window, placed at "pos_x" and "pos_y" (both or neither) and handed to the window's animator
// list, which owns them. With fromFile the items come from the data file named by the child's
// "file" attribute, else from the child itself. Null without the child (or when the file
// cannot be had).
ZOR::ZCPages* LoadPages(ZOR::ZCWindow& window, const pugi::xml_node& root, ZOR::ZIPagesDelegate& delegate,
                        bool fromFile);

// Links the pages to the window and places them at the pages element's "pos_x" and "pos_y"
// (both or neither), as every paged list of the game's screens is placed.
void PlacePages(ZOR::ZCPages& pages, const pugi::xml_node& element, ZOR::ZCWindow& window);

// Page dots from the settings element's "page_number" texture, placed at "pos", parented to
// the window and counting the pages' pages; null without "page_number".
std::unique_ptr<ZOR::ZCPageDots> MakePageDots(ZOR::ZCWindow& window, const pugi::xml_node& settings,
                                              const ZOR::ZCPages* pages);

// While sliding is off, the next button is enabled exactly when there is a next page and the
// previous button exactly when there is a previous one; both then look at the cursor again.
void UpdatePageButtons(ZOR::ZCGuiTree& tree, const ZOR::ZCPages* pages, std::int32_t prevId, std::int32_t nextId);

// Every label under the widget shows the string-table text of its layout text.
void LocaliseLabels(ZOR::ZC_GUI_OBJECT& widget);

// The format with its one integer conversion ("%d" or "%i", with optional flags and width)
// replaced by the value and "%%" by "%". A format with any other conversion, or with more than
// one, comes from a damaged or careless layout and must not reach the formatter with an
// argument of the wrong kind: the value alone is shown then. Without a conversion the format
// is shown as it stands.
std::wstring FormatCount(const std::wstring& format, std::int32_t value);

// The text broken into lines at blanks so that each line, drawn in the font, is at most width
// points wide where its words allow (a word wider than that keeps a line of its own). Breaks
// already in the text stay. Unchanged for a width of 0 or less, or before the font is loaded.
std::wstring WrapToWidth(const ZOR::ZCFont& font, const std::wstring& text, std::int32_t width);

} // namespace pagedscreen
