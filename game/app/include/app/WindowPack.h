#pragma once

// The pack selection screen ("packs"): every pack of the catalogue as one item of a paged
// grid, in catalogue order, each showing the pack's own widget tree with its score against
// its target. A pack is open (its tree enabled) when the current profile has a record of it
// in the current difficulty. Choosing an open pack makes it current and fades through black
// to the level screen; a locked pack opens "pack_lock" once the tutorial is passed. The back
// button (id 1) returns to the title once the hide has finished. Tutorial steps may disable
// or hide widgets of this window by "packs.<id>" until the step completes.
//
// The window owns its pages through its animator list; the pages own their items; an item
// shows its pack's tree (owned by the catalogue) attached to its own, never deleting it.

#include "core/EventHub.h"
#include "presentation/Pages.h"
#include "presentation/Window.h"

#include <cstdint>
#include <string>
#include <vector>

class gPack;

namespace ZOR
{
class ZCTutorialStep;
}

class gcPagesItem_Pack : public ZOR::ZCPagesItem
{
public:
    // The pack's widget id that shows the score text.
    static constexpr std::int32_t kScoreLabelId = 3;

    explicit gcPagesItem_Pack(gPack& pack);
    ~gcPagesItem_Pack() override;

    // 23 and 24 answer the pack's "size"; everything else is the base item's.
    int Message(int code, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f, ZOR::MsgArg a4 = 0) override;

    // Re-reads the current profile's record: score text, label 3 and the tree's enabled
    // state. Does nothing without a current profile.
    void RefreshPack();

    gPack& GetPack() const { return m_pack; }
    const std::wstring& GetScoreText() const { return m_scoreText; }
    bool IsOpen() const { return m_open; }

private:
    gPack& m_pack;
    ZOR::ZC_GUI_OBJECT* m_packRoot;
    std::wstring m_scoreText;
    bool m_open = false;
};

// The pages of the pack screen: the layout's attributes, then one item per pack.
class gcPages_Pack : public ZOR::ZCPages
{
public:
    gcPages_Pack() = default;
    ~gcPages_Pack() override;

    void Load(const pugi::xml_node& element, const char* guiName = nullptr) override;
    bool LoadFromFile(const std::string& resourceName) override;
};

class gcWindow_Pack : public ZOR::ZCWindow, public ZOR::ZIPagesDelegate, public ZOR::gListener
{
public:
    static constexpr std::int32_t kBackId = 1;
    static constexpr std::int32_t kNormalLabelId = 2;
    static constexpr std::int32_t kHardLabelId = 3;

    gcWindow_Pack();
    ~gcWindow_Pack() override;

    // Puts the creator of this class into the window-creator registry under the type name.
    static void Register(const std::string& typeName);

    void OnLoadXml(const pugi::xml_node& root) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowStart() override;
    void OnShown() override;
    void OnHideStart() override;
    void OnHidden() override;
    void Refresh() override;
    void OnGuiClick(std::int32_t widgetId) override;
    // The window's fade reaches its own widgets; the pack tiles take the same alpha.
    void OnUpdate() override;

    std::unique_ptr<ZOR::ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) override;
    void OnPagesItemClick(ZOR::ZCPagesItem& item) override;

    // Null when the layout has no "gPages".
    gcPages_Pack* GetPages() const { return m_pages; }
    bool IsLeaving() const { return m_leaving; }

private:
    void OnStepBegin(ZOR::ZCTutorialStep* step);
    void OnStepComplete(ZOR::ZCTutorialStep* step);
    void OnTutorialComplete();
    void RestoreTutorialWidgets();
    static void OnBlackShown(void* self);

    gcPages_Pack* m_pages = nullptr; // owned by the animator list
    std::int32_t m_pageNumberId = 0;
    bool m_leaving = false;
    float m_pagesAlpha = 1.0f;
    std::vector<ZOR::ZC_GUI_OBJECT*> m_tutorialDisabled;
    std::vector<ZOR::ZC_GUI_OBJECT*> m_tutorialHidden;
};
