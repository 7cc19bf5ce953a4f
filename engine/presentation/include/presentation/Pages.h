#pragma once

// Paged lists: ZCPages lays out its items as a grid of cols x rows cells per
// page, the pages side by side (one turn offset apart), and turns pages by
// moving its own transform with a ZCSlideEffect: by dragging inside the
// slide rectangle, by NextPage/PrevPage, by a page-number widget or by
// GoToPage.
//
// Each cell is a ZCPagesItem with a size, a property map and its own widget
// tree, whose root the list attaches to its own tree to draw it. The list
// owns its items, the slide effect and its tree; each item owns its tree, so
// the list's tree only shows the roots and never deletes them. The owner
// window implements ZIPagesDelegate to make its own items and to hear of
// clicks, drag starts and page changes; the delegate and the page-number
// widget are observed and must outlive the list (or be unset first).
//
// Both are engine objects driven by messages: 1 per-frame update, 2 draw,
// 12 set position (a1, a2), 23/24 width/height, 32 set owner (a4: the parent
// transform), 47/48/49 mouse down/up/move (a4: the button; presses and
// releases of buttons 1 and 2 only, every move whatever a4), 50/51 load and
// release resources, 56 refresh. Main thread only.

#include "core/PropertyMap.h"
#include "core/Transform.h"
#include "core/Vector.h"
#include "presentation/Base.h"
#include "presentation/GuiTree.h"
#include "presentation/SlideEffect.h"

#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace ZOR
{

class ZCGUI_PageNumber;

inline constexpr int kMsgItemPlaced = 25;

class ZCPagesItem : public ZC_BASE
{
public:
    explicit ZCPagesItem(std::int32_t index = 0);
    ~ZCPagesItem() override;

    int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, MsgArg a4 = 0) override;

    // "size" (two integers), "GUI" (the widget tree, built with guiName
    // passed on to BuildGui) and "property" (key and value pairs).
    virtual void Load(const pugi::xml_node& element, const char* guiName = nullptr);
    // The entry of the property map (an empty one for a missing key).
    virtual const ZCProperty& GetProperty(std::string_view key) const;
    virtual void LoadResources();
    virtual void ReleaseResources();
    virtual void Draw();
    virtual void Update();
    // kAnswerTaken when a widget of the tree takes the release or the cursor
    // lies in the item's rectangle (edges included); else 0.
    virtual int OnMouseUp(std::int32_t button);
    // Hand the event to the tree; 0.
    virtual int OnMouseDown(std::int32_t button);
    virtual int OnMouseMove(std::int32_t button);
    virtual void Refresh();

    std::int32_t GetIndex() const { return m_index; }
    void SetIndex(std::int32_t index) { m_index = index; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    void SetSize(std::int32_t width, std::int32_t height);
    ZCPropertyMap& GetProperties() { return m_properties; }
    // Null for an item without "GUI".
    ZCGuiTree* GetTree() const { return m_tree.get(); }
    ZS_TRANSFORM& GetTransform() { return m_transform; }
    const ZS_TRANSFORM& GetTransform() const { return m_transform; }

private:
    std::int32_t m_index;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    ZCPropertyMap m_properties;
    std::unique_ptr<ZCGuiTree> m_tree;
    ZS_TRANSFORM m_transform;
};

class ZIPagesDelegate
{
public:
    virtual ~ZIPagesDelegate() = default;
    // The item for one child element of the list's layout, or null to add
    // nothing; index counts the child elements from 0.
    virtual std::unique_ptr<ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) = 0;
    virtual void OnPagesItemClick(ZCPagesItem& item) { (void)item; }
    virtual void OnPagesSlideStart() {}
    virtual void OnPagesPageChanged(std::int32_t page) { (void)page; }
};

class ZCPages : public ZC_BASE, public ZCSlideEffectDelegate
{
public:
    using Items = std::deque<std::unique_ptr<ZCPagesItem>>;

    ZCPages();
    ~ZCPages() override;

    int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, MsgArg a4 = 0) override;
    virtual void Draw();
    virtual void Update();
    // The mouse, for buttons 1 and 2 (others answer 0). Down and move answer
    // kAnswerTaken when the slide effect or an item took the event; up
    // answers 1 when an item was clicked.
    virtual int OnMouseUp(std::int32_t button);
    virtual int OnMouseDown(std::int32_t button);
    virtual int OnMouseMove(std::int32_t button);
    // The list's layout element; guiName goes to the plain items' trees.
    virtual void Load(const pugi::xml_node& element, const char* guiName = nullptr);
    // The root element of a data XML by resource name; false when it cannot
    // be had.
    virtual bool LoadFromFile(const std::string& resourceName);
    virtual void RefreshItems();
    virtual void LoadResources();
    virtual void ReleaseResources();
    virtual bool NextPage();
    virtual bool PrevPage();
    // The list's own position (relative to its parent transform).
    virtual void SetPosition(float x, float y);

    bool AddItem(std::unique_ptr<ZCPagesItem> item);
    const Items& GetItems() const { return m_items; }
    void SetDelegate(ZIPagesDelegate* delegate) { m_delegate = delegate; }
    // Null unsets it. Shown only for two or more pages.
    void SetPageNumber(ZCGUI_PageNumber* widget);
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const { return m_inputEnabled; }
    void SetSlideEnabled(bool enabled);
    bool IsSlideEnabled() const { return m_slideEnabled; }
    // Only the current page's items in the tree (drawn).
    void SetCurrentPageOnly(bool only);
    void SetParent(const ZS_TRANSFORM* parent) { m_transform.parent = parent; }
    // Negative counts count as 0.
    void SetGrid(std::int32_t cols, std::int32_t rows);
    bool GoToPage(std::int32_t page) { return m_slide.SlideTo(page); }
    bool HasNextPage() const { return m_currentPage + 1 < m_pageCount; }
    bool HasPrevPage() const { return m_currentPage != 0; }

    std::int32_t GetCurrentPage() const { return m_currentPage; }
    std::int32_t GetPageCount() const { return m_pageCount; }
    std::int32_t GetItemsPerPage() const { return m_perPage; }
    std::int32_t GetCols() const { return m_cols; }
    std::int32_t GetRows() const { return m_rows; }
    std::int32_t GetTurnType() const { return m_turnType; }
    ZS_VECTOR2f GetTurnOffset() const { return m_turnOffset; }
    float GetTurnSpeed() const { return m_turnSpeed; }
    float GetTurnTime() const { return m_turnTime; }
    std::int32_t GetBlockWidth() const { return m_blockWidth; }
    std::int32_t GetBlockHeight() const { return m_blockHeight; }
    ZS_TRANSFORM& GetTransform() { return m_transform; }
    ZCSlideEffect& GetSlideEffect() { return m_slide; }
    ZCGuiTree& GetTree() { return m_tree; }

    // ZCSlideEffectDelegate
    void OnSlideStart() override;
    void OnPageChanged(std::int32_t page) override;

protected:
    // The item for a child element when there is no delegate; null here.
    virtual std::unique_ptr<ZCPagesItem> CreateItem(const pugi::xml_node& element, std::int32_t index);
    virtual void OnItemClick(ZCPagesItem& item);

    void LayoutItems();
    void RebuildTree();

private:
    void UpdatePageCount();
    // The items of the current page: [first, last).
    void CurrentPageRange(std::size_t& first, std::size_t& last) const;
    static void OnPageNumberChanged(void* self);

    std::int32_t m_turnType = ZCSlideEffect::SLIDE_HORIZONTAL;
    float m_turnSpeed = 0.0f;
    float m_turnTime = 0.0f;
    ZS_VECTOR2f m_turnOffset{1024.0f, 768.0f};
    ZS_TRANSFORM m_transform;
    std::int32_t m_currentPage = 0;
    std::int32_t m_cols = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_intervalX = 0;
    std::int32_t m_intervalY = 0;
    std::int32_t m_blockWidth = 0;
    std::int32_t m_blockHeight = 0;
    std::int32_t m_perPage = 0;
    std::int32_t m_pageCount = 0;
    // Declared before the items: the items' roots leave the tree as the
    // items go, and the tree is gone last.
    ZCGuiTree m_tree;
    Items m_items;
    ZCSlideEffect m_slide;
    ZCGUI_PageNumber* m_pageNumber = nullptr;
    ZIPagesDelegate* m_delegate = nullptr;
    bool m_currentPageOnly = false;
    bool m_inputEnabled = true;
    bool m_slideEnabled = false;
};

} // namespace ZOR
