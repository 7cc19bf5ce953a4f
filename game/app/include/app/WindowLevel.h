#pragma once

// The level selection screen ("levels"): the levels of the current pack as a paged grid (the
// pack's own level pages, built from its description's "levels" element) and a table of
// per-level results (score pages from the file that "gPagesScore" names). A level is playable
// when the profile's record of the pack has its entry; in hard difficulty only the first
// level and the one after the last won level start, and replaying the first level while the
// second is open asks "levels_confirm_from_begin" and starts the pack over. The back button
// (id 1) fades through black to the pack screen.
//
// The window keeps one level-page list per pack it has shown (made on first show) and lends
// the current pack's list to its animator list while it shows that pack; it owns the score
// pages through the animator list as well. Every list observes the window.

#include "core/Closure.h"
#include "presentation/Pages.h"
#include "presentation/Window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ZOR
{
class G_SPRITE;
}

class gPack;
class gPackProgress;
class SG_WINDOW_LEVEL;

// One level button of a pack's level pages.
class gLevel_Item : public ZOR::ZCPagesItem
{
public:
    static constexpr std::int32_t kNumberLabelId = 2;
    static constexpr std::int32_t kScoreLabelId = 3;

    gLevel_Item(std::int32_t index, const gPack& pack);
    ~gLevel_Item() override;

    // The base's element keys and "spaces", the separator of the score line.
    void Load(const pugi::xml_node& element, const char* guiName = nullptr) override;
    // After the base's work, refreshes the item.
    void LoadResources() override;
    // Re-reads the profile's record of the pack: labels and the tree's enabled state.
    void RefreshLevel();

    bool IsPlayable() const { return m_playable; }
    const std::wstring& GetScoreText() const { return m_scoreText; }

private:
    const gPack& m_pack;
    bool m_showLevelNumber;
    std::wstring m_separator;
    std::wstring m_numberText;
    std::wstring m_scoreText;
    bool m_playable = true;
};

// The level pages of one pack.
class gPages_Level : public ZOR::ZCPages
{
public:
    // window: where chosen levels are started (observed, outlives the pages).
    gPages_Level(const gPack& pack, SG_WINDOW_LEVEL& window);
    ~gPages_Level() override;

    const gPack& GetPack() const { return m_pack; }
    // The index of the item of the pending confirm question; -1 for none.
    std::int32_t GetClickedIndex() const { return m_clicked; }

protected:
    std::unique_ptr<ZOR::ZCPagesItem> CreateItem(const pugi::xml_node& element, std::int32_t index) override;
    void OnItemClick(ZOR::ZCPagesItem& item) override;

private:
    static void OnConfirmAnswer(void* self, int answer);

    const gPack& m_pack;
    SG_WINDOW_LEVEL& m_window;
    std::int32_t m_clicked = -1;
};

// One row of the results table.
class gLevel_Score_Item : public ZOR::ZCPagesItem
{
public:
    static constexpr std::int32_t kNumberLabelId = 1;
    static constexpr std::int32_t kBallsLabelId = 2;
    static constexpr std::int32_t kTotalLabelId = 3;

    explicit gLevel_Score_Item(std::int32_t index);
    ~gLevel_Score_Item() override;

    // The base's element keys, "level" (from 1) and "spaces".
    void Load(const pugi::xml_node& element, const char* guiName = nullptr) override;
    // Nothing without a record or without a tree.
    void RefreshScore(const gPackProgress* record, bool bowling);

    int GetLevel() const { return m_level; }

private:
    int m_level = 0;
    std::wstring m_separator;
};

class SG_WINDOW_LEVEL : public ZOR::ZCWindow, public ZOR::ZIPagesDelegate
{
public:
    static constexpr std::int32_t kBackId = 1;
    static constexpr std::int32_t kTitleLabelId = 2;
    static constexpr std::int32_t kTotalLabelId = 4;
    static constexpr const char* kConfirmFromBegin = "levels_confirm_from_begin";

    // How a chosen level starts: level index and pack name (empty: the current pack); the
    // game controller's StartLevel unless another is set.
    using LevelStarter = ZOR::Closure<bool(int level, const std::string& pack)>;

    SG_WINDOW_LEVEL();
    ~SG_WINDOW_LEVEL() override;

    void OnLoadXml(const pugi::xml_node& root) override;
    void OnShowStart() override;
    void OnShown() override;
    void OnHidden() override;
    void OnGuiClick(std::int32_t widgetId) override;
    // The pack's background first, under everything else of the window.
    void Draw() override;
    // The window's fade reaches its own widgets; the lists and the background follow them.
    void OnUpdate() override;

    // Makes the score items.
    std::unique_ptr<ZOR::ZCPagesItem> CreatePagesItem(const pugi::xml_node& element, std::int32_t index) override;

    void SetLevelStarter(LevelStarter starter) { m_starter = starter; }
    bool StartChosenLevel(int level);

    // The level pages shown now, or null before the first show with a current pack.
    gPages_Level* GetLevelPages() const { return m_levelPages; }
    // Null when the layout has no "gPagesScore".
    ZOR::ZCPages* GetScorePages() const { return m_scorePages; }
    ZOR::G_SPRITE* GetPackBackground() const { return m_packBackground.get(); }

private:
    gPages_Level* TakePages(const gPack& pack);
    void ReturnPages();
    static void OnBlackShown(void* self);

    ZOR::ZCPages* m_scorePages = nullptr;  // owned by the animator list
    gPages_Level* m_levelPages = nullptr;  // owned by the animator list while shown
    // The level pages of every pack shown so far and not in the animator list now.
    std::map<std::string, std::unique_ptr<gPages_Level>> m_idlePages;
    std::unique_ptr<ZOR::G_SPRITE> m_packBackground;
    LevelStarter m_starter;
    float m_listsAlpha = 1.0f;
};
