/*
 * Shows a list of items as pages of a grid and turns between them with a slide effect. Load reads
 * the grid and the turn settings, then creates the items; LayoutItems places all pages side by
 * side, one turn offset apart. Input goes to the slide effect first and then to the items of the
 * current page. The effect reports a finished choice through OnPageChanged, which updates the
 * current page, the page number widget and the delegate. Drawing uses a tree of the items'
 * widgets, which is rebuilt when the items, the grid or the visible range change.
 */
#include "presentation/Pages.h"

#include "core/Application.h"
#include "core/ResourceRepository.h"
#include "core/Text.h"
#include "presentation/GuiPageNumber.h"
#include "presentation/Presentation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace ZOR
{
namespace
{

std::int32_t TurnTypeFromName(std::string_view name)
{
    if (name == "SLIDE_HORIZONTAL")
        return ZCSlideEffect::SLIDE_HORIZONTAL;
    if (name == "SLIDE_VERTICAL")
        return ZCSlideEffect::SLIDE_VERTICAL;
    // Any other name, an empty one included, turns pages without a slide.
    return ZCSlideEffect::MOMENTAL;
}

bool IsPagesButton(std::int32_t button)
{
    return button == 1 || button == 2;
}

} // namespace

ZCPages::ZCPages()
{
    m_slide.SetTarget(&m_transform);
    m_slide.SetDelegate(this);
}

ZCPages::~ZCPages()
{
    // The widget would otherwise call back into a deleted list.
    if (m_pageNumber != nullptr)
        m_pageNumber->SetPageChangeCallback(nullptr, nullptr);
}

int ZCPages::Message(int code, float a1, float a2, float, MsgArg a4)
{
    // The last argument is a button for the input codes but a pointer for kMsgSetOwner, so this
    // value has a meaning in the input cases only.
    const auto button = static_cast<std::int32_t>(a4);
    switch (code)
    {
    case kMsgTick:
        Update();
        return 0;
    case kMsgDraw:
        Draw();
        return 0;
    case kMsgSetPosition:
        SetPosition(a1, a2);
        return 1;
    case kMsgWidth:
        return m_blockWidth;
    case kMsgHeight:
        return m_blockHeight;
    case kMsgSetOwner:
        SetParent(MsgArgPointer<const ZS_TRANSFORM>(a4));
        return 1;
    case kMsgInputDown:
        return OnMouseDown(button);
    case kMsgInputUp:
        return OnMouseUp(button);
    case kMsgInputMove:
        return OnMouseMove(button);
    case kMsgLoadResources:
        LoadResources();
        return 1;
    case kMsgReleaseResources:
        ReleaseResources();
        return 1;
    case kMsgRefresh:
        RefreshItems();
        return 1;
    default:
        return 0;
    }
}

void ZCPages::Load(const pugi::xml_node& element, const char* guiName)
{
    SetGrid(ParseInt(element.attribute("cols").value()), ParseInt(element.attribute("rows").value()));
    m_intervalX = ParseInt(element.attribute("interval_x").value());
    m_intervalY = ParseInt(element.attribute("interval_y").value());
    if (const pugi::xml_attribute type = element.attribute("turn_type"))
    {
        m_turnType = TurnTypeFromName(type.value());
        m_slide.SetTurnType(m_turnType);
    }
    if (const pugi::xml_attribute speed = element.attribute("turn_speed"))
        m_turnSpeed = ParseFloat(speed.value());
    // Read after turn_speed on purpose: when both are given, the time wins and the speed is
    // zeroed.
    if (const pugi::xml_attribute time = element.attribute("turn_time"))
    {
        m_turnTime = ParseFloat(time.value());
        m_turnSpeed = 0.0f;
    }
    // Without a turn_offset, pages stand one logical screen apart.
    const ZS_VECTOR2i logical = ZCApplication::GetInstance().GetLogicalSize();
    m_turnOffset = {static_cast<float>(logical.x), static_cast<float>(logical.y)};
    if (const pugi::xml_attribute offset = element.attribute("turn_offset"))
        m_turnOffset.Parse(offset.value());
    // LayoutItems spaces the pages by this same offset, so the two must agree for a turn to bring
    // the next page where the last one stood.
    m_slide.SetInterval(m_turnOffset);
    if (const pugi::xml_attribute pos = element.attribute("pos"))
    {
        ZS_VECTOR2f at = m_transform.GetPositionVec2();
        at.Parse(pos.value());
        SetPosition(at.x, at.y);
    }
    // With fewer than four numbers in the attribute the rectangle keeps its default values.
    ZS_SLIDE_RECT rect;
    if (const pugi::xml_attribute slideRect = element.attribute("slide_rect"))
    {
        const auto pieces = Split(slideRect.value(), ' ', true);
        if (pieces != nullptr && pieces->size() >= 4)
        {
            rect = {ParseFloat((*pieces)[0]), ParseFloat((*pieces)[1]), ParseFloat((*pieces)[2]),
                    ParseFloat((*pieces)[3])};
        }
    }
    m_slide.SetSlideRect(rect);

    // Counts element nodes only, so comments and text between items do not shift it. It also
    // advances when the delegate returns no item, so it can run ahead of the position in m_items.
    std::int32_t index = 0;
    for (const pugi::xml_node& child : element.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        std::unique_ptr<ZCPagesItem> item;
        // A delegate replaces the whole creation path: CreateItem is not asked, the item's Load is
        // not called here, and a null answer means no item.
        if (m_delegate != nullptr)
        {
            item = m_delegate->CreatePagesItem(child, index);
        }
        else
        {
            item = CreateItem(child, index);
            if (item == nullptr)
            {
                item = std::make_unique<ZCPagesItem>(index);
                item->Load(child, guiName);
            }
        }
        AddItem(std::move(item));
        ++index;
    }
}

bool ZCPages::LoadFromFile(const std::string& resourceName)
{
    ZCResourceRepository* repository = GetPresentationRepository();
    if (repository == nullptr)
        return false;
    pugi::xml_document* document = repository->AcquireXml(resourceName);
    if (document == nullptr)
        return false;
    Load(document->document_element());
    // The document goes back once the items are built, so nothing made by Load should keep a node
    // of it.
    repository->ReleaseObject(document);
    return true;
}

bool ZCPages::AddItem(std::unique_ptr<ZCPagesItem> item)
{
    if (item == nullptr)
        return false;
    item->Message(kMsgSetOwner, 0.0f, 0.0f, 0.0f, MsgPointer(&m_transform));
    m_items.push_back(std::move(item));
    // Recounts pages and rebuilds the tree, but does not place the item; that waits for
    // LayoutItems, run by SetGrid or LoadResources.
    UpdatePageCount();
    return true;
}

void ZCPages::SetGrid(std::int32_t cols, std::int32_t rows)
{
    m_cols = std::max(cols, 0);
    m_rows = std::max(rows, 0);
    // Held to the int range: a damaged layout's huge grid is one page.
    const std::int64_t perPage = std::int64_t{m_cols} * std::int64_t{m_rows};
    // A grid of 65536 by 65536 gives 4294967296 and is held to 2147483647. Zero columns or rows
    // give 0, which the other methods treat as having no pages.
    m_perPage = static_cast<std::int32_t>(std::min<std::int64_t>(perPage, std::numeric_limits<std::int32_t>::max()));
    UpdatePageCount();
    LayoutItems();
}

void ZCPages::UpdatePageCount()
{
    const auto count = static_cast<std::int64_t>(m_items.size());
    // Rounds up, so a part-filled page counts: 7 items at 3 a page give (7 + 2) / 3 = 3. The test
    // keeps a zero grid from dividing by zero.
    m_pageCount = m_perPage < 1 ? 0 : static_cast<std::int32_t>((count + m_perPage - 1) / m_perPage);
    m_slide.SetPageCount(m_pageCount);
    if (m_pageNumber != nullptr)
    {
        m_pageNumber->SetPageCount(static_cast<std::uint32_t>(m_pageCount));
        m_pageNumber->SetVisible(m_pageCount >= 2);
    }
    // Needed even when the count is unchanged, since a new item or grid changes which widgets
    // belong in the tree.
    RebuildTree();
}

void ZCPages::LayoutItems()
{
    // Besides the empty list this guards the divisions below: at least one item per page means at
    // least one column.
    if (m_items.empty() || m_perPage < 1)
        return;
    // In 64 bits: a damaged layout's sizes and gaps must not overflow.
    const std::int64_t w = m_items.front()->Message(kMsgWidth);
    // The first item's size stands for all, so items of mixed sizes still get equal cells.
    const std::int64_t h = m_items.front()->Message(kMsgHeight);
    const std::int64_t blockW = m_cols * w + (m_cols - 1) * std::int64_t{m_intervalX};
    const std::int64_t blockH = m_rows * h + (m_rows - 1) * std::int64_t{m_intervalY};
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    m_blockWidth = static_cast<std::int32_t>(std::clamp(blockW, kMin, kMax));
    m_blockHeight = static_cast<std::int32_t>(std::clamp(blockH, kMin, kMax));
    // Centre of the first cell, with the block centred on zero. Three columns 100 wide with gaps
    // of 10 make a block of 320, so x0 is -160 + 50 = -110 and the columns fall at -110, 0 and
    // 110.
    const double x0 = static_cast<double>(-blockW) / 2.0 + static_cast<double>(w) / 2.0;
    const double y0 = static_cast<double>(-blockH) / 2.0 + static_cast<double>(h) / 2.0;
    // Only the vertical slide stacks pages along y; the other types, the one without a slide
    // included, set them out along x.
    const bool vertical = m_turnType == ZCSlideEffect::SLIDE_VERTICAL;
    for (std::size_t k = 0; k < m_items.size(); ++k)
    {
        // With 3 columns and 2 rows, item 7 is on page 1, cell 1, so column 1 of row 0.
        const auto page = static_cast<std::int64_t>(k) / m_perPage;
        const std::int64_t cell = static_cast<std::int64_t>(k) % m_perPage;
        const std::int64_t c = cell % m_cols;
        const std::int64_t r = cell / m_cols;
        double x = static_cast<double>(c * (w + m_intervalX)) + x0;
        double y = static_cast<double>(r * (h + m_intervalY)) + y0;
        if (vertical)
            y += static_cast<double>(page) * static_cast<double>(m_turnOffset.y);
        else
            x += static_cast<double>(page) * static_cast<double>(m_turnOffset.x);
        m_items[k]->Message(kMsgSetPosition, static_cast<float>(x), static_cast<float>(y));
        m_items[k]->Message(kMsgItemPlaced, 0.0f, 0.0f, 0.0f, 4);
    }
}

void ZCPages::CurrentPageRange(std::size_t& first, std::size_t& last) const
{
    // Page 1 of 8 items at 6 a page covers 6 up to but not including 8. A page past the end, or a
    // zero grid, gives an empty range, so callers need no check of their own.
    const std::int64_t begin = std::int64_t{m_currentPage} * m_perPage;
    const std::int64_t end = begin + m_perPage;
    const auto count = static_cast<std::int64_t>(m_items.size());
    first = static_cast<std::size_t>(std::clamp<std::int64_t>(begin, 0, count));
    last = static_cast<std::size_t>(std::clamp<std::int64_t>(end, 0, count));
}

void ZCPages::RebuildTree()
{
    m_tree.RemoveAll();
    std::size_t first = 0;
    std::size_t last = m_items.size();
    if (m_currentPageOnly)
        CurrentPageRange(first, last);
    for (std::size_t i = first; i < last; ++i)
    {
        // Items without a tree are skipped; they still get messages but add nothing to the
        // drawing.
        if (ZCGuiTree* tree = m_items[i]->GetTree())
            m_tree.AttachWidget(tree->GetRoot());
    }
    // Must come last: RemoveAll emptied the layers, and Draw shows nothing until they are made
    // again.
    m_tree.RebuildLayers();
}

void ZCPages::SetCurrentPageOnly(bool only)
{
    m_currentPageOnly = only;
    RebuildTree();
}

void ZCPages::SetInputEnabled(bool enabled)
{
    m_inputEnabled = enabled;
    // The two switches are kept apart, so turning input back on does not revive a slide that was
    // disabled by itself.
    m_slide.SetEnabled(m_inputEnabled && m_slideEnabled);
}

void ZCPages::SetSlideEnabled(bool enabled)
{
    m_slideEnabled = enabled;
    m_slide.SetEnabled(m_inputEnabled && m_slideEnabled);
}

void ZCPages::SetPosition(float x, float y)
{
    m_transform.SetPosition(x, y, 0.0f);
    // The page targets follow the list's new place.
    m_slide.SetTarget(&m_transform);
}

void ZCPages::SetPageNumber(ZCGUI_PageNumber* widget)
{
    // The old widget is unhooked first, or it could go on turning this list.
    if (m_pageNumber != nullptr && m_pageNumber != widget)
        m_pageNumber->SetPageChangeCallback(nullptr, nullptr);
    m_pageNumber = widget;
    if (widget == nullptr)
        return;
    widget->SetPageCount(static_cast<std::uint32_t>(m_pageCount));
    widget->SetCurrentPage(m_currentPage);
    widget->SetVisible(m_pageCount >= 2);
    // Hooked up last, so filling in a new widget is not mistaken for the user choosing a page.
    widget->SetPageChangeCallback(this, &ZCPages::OnPageNumberChanged);
}

void ZCPages::OnPageNumberChanged(void* self)
{
    // Gets back the list pointer that SetPageNumber registered with the callback.
    auto* pages = static_cast<ZCPages*>(self);
    if (pages->m_pageNumber == nullptr)
        return;
    const std::int32_t page = pages->m_pageNumber->GetCurrentPage();
    // A turn that is refused leaves the dots on the page the list shows.
    if (!pages->m_inputEnabled || !pages->m_slide.SlideTo(page))
        pages->m_pageNumber->SetCurrentPage(pages->m_currentPage);
}

bool ZCPages::NextPage()
{
    // The current page is not changed here; it follows when the slide effect calls OnPageChanged.
    return m_slide.NextPage();
}

bool ZCPages::PrevPage()
{
    return m_slide.PrevPage();
}

void ZCPages::OnSlideStart()
{
    if (m_delegate != nullptr)
        m_delegate->OnPagesSlideStart();
}

void ZCPages::OnPageChanged(std::int32_t page)
{
    // Set before the rebuild, which works out the visible range from it. The delegate is told last
    // and so finds the list already on the new page.
    m_currentPage = page;
    if (m_currentPageOnly)
        RebuildTree();
    if (m_pageNumber != nullptr)
        m_pageNumber->SetCurrentPage(page);
    if (m_delegate != nullptr)
        m_delegate->OnPagesPageChanged(page);
}

std::unique_ptr<ZCPagesItem> ZCPages::CreateItem(const pugi::xml_node&, std::int32_t)
{
    // Null makes Load fall back to a plain ZCPagesItem loaded from the same element.
    return nullptr;
}

void ZCPages::OnItemClick(ZCPagesItem&) {}

void ZCPages::Draw()
{
    m_tree.Draw();
}

void ZCPages::Update()
{
    // All pages tick, not just the current one. The size is read on each pass because a tick may
    // change the list.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Message(kMsgTick);
    m_slide.Message(kMsgTick);
}

int ZCPages::OnMouseDown(std::int32_t button)
{
    if (!IsPagesButton(button))
        return 0;
    // A press taken by the slide still goes on to the items, as it may turn out to be a click or
    // the start of a drag; the release decides.
    int result = m_slide.Message(kMsgInputDown, 0.0f, 0.0f, 0.0f, button) == kAnswerTaken ? kAnswerTaken : 0;
    std::size_t first = 0;
    std::size_t last = 0;
    CurrentPageRange(first, last);
    // The range was worked out before the loop, so the size is tested too in case a handler
    // shortens the list.
    for (std::size_t i = first; i < last && i < m_items.size(); ++i)
    {
        if (m_items[i]->Message(kMsgInputDown, 0.0f, 0.0f, 0.0f, button) == kAnswerTaken)
        {
            result = kAnswerTaken;
            break;
        }
    }
    return result;
}

// Windows send moves with no button (0), and a move is a move whatever is held: the items'
// buttons must see every one to hover at once and to drop a press dragged off them.
int ZCPages::OnMouseMove(std::int32_t button)
{
    // Here, unlike on a press, a move taken by the slide goes no further.
    if (m_slide.Message(kMsgInputMove, 0.0f, 0.0f, 0.0f, button) == kAnswerTaken)
        return kAnswerTaken;
    std::size_t first = 0;
    std::size_t last = 0;
    CurrentPageRange(first, last);
    for (std::size_t i = first; i < last && i < m_items.size(); ++i)
    {
        if (m_items[i]->Message(kMsgInputMove, 0.0f, 0.0f, 0.0f, button) == kAnswerTaken)
            return kAnswerTaken;
    }
    return 0;
}

int ZCPages::OnMouseUp(std::int32_t button)
{
    if (!IsPagesButton(button))
        return 0;
    // A release that ends a real drag is no click.
    if (m_slide.Message(kMsgInputUp, 0.0f, 0.0f, 0.0f, button) == kAnswerTaken)
        return 0;
    std::size_t first = 0;
    std::size_t last = 0;
    CurrentPageRange(first, last);
    for (std::size_t i = first; i < last && i < m_items.size(); ++i)
    {
        // Kept as a plain address because the delegate may delete the item; afterwards it is only
        // compared until found in the list again.
        ZCPagesItem* item = m_items[i].get();
        if (item->Message(kMsgInputUp, 0.0f, 0.0f, 0.0f, button) != kAnswerTaken)
            continue;
        if (m_delegate != nullptr)
            m_delegate->OnPagesItemClick(*item);
        // The delegate may have rebuilt the list: only an item still held
        // is handed on.
        const bool held = std::any_of(m_items.begin(), m_items.end(),
                                      [item](const std::unique_ptr<ZCPagesItem>& p) { return p.get() == item; });
        if (held)
            OnItemClick(*item);
        return 1;
    }
    return 0;
}

void ZCPages::LoadResources()
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Message(kMsgLoadResources);
    // Placed after the items have loaded, because the layout asks the first one for its size,
    // which may depend on its resources.
    LayoutItems();
}

void ZCPages::ReleaseResources()
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Message(kMsgReleaseResources);
}

void ZCPages::RefreshItems()
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Message(kMsgRefresh);
}

} // namespace ZOR
