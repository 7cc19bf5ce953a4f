/*
 * Shows the levels of the current pack with their scores, and starts the level that is clicked.
 * When the window starts to show, it takes the pack's level list from a store of idle lists, or
 * builds one, and refreshes the score table and background from the pack's progress record. A
 * click goes from the list through the difficulty rules, and sometimes a confirm question, to
 * StartChosenLevel. The animator list owns the list on show, while this window keeps only a plain
 * pointer, so lists must change hands through TakePages and ReturnPages.
 */
#include "app/WindowLevel.h"

#include "app/SelectionScreens.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "app/PackCatalogue.h"

#include "core/StringTable.h"
#include "core/TextUtf8.h"
#include "play/ScoreLine.h"
#include "presentation/GuiLabel.h"
#include "presentation/Sprite.h"
#include "presentation/WindowManager.h"

#include <string>

namespace
{

ZOR::ZC_GUI_WLABEL* FindLabel(ZOR::ZCGuiTree* tree, std::int32_t id)
{
    return tree != nullptr ? dynamic_cast<ZOR::ZC_GUI_WLABEL*>(tree->FindById(id)) : nullptr;
}

void SetLabel(ZOR::ZC_GUI_WLABEL* label, std::wstring text)
{
    if (label != nullptr)
        label->SetText(std::move(text));
}

std::wstring Decimal(std::int64_t value)
{
    return ZOR::Utf8ToWide(std::to_string(value));
}

bool IsBowling()
{
    const gPackCatalogue* catalogue = selection::Catalogue();
    return catalogue != nullptr && catalogue->IsBowling();
}

// Looks up the pack's progress for the player's current difficulty; null when there is no
// catalogue or no record.
gPackProgress* FindRecord(const std::string& pack)
{
    gPackCatalogue* catalogue = selection::Catalogue();
    return catalogue != nullptr ? catalogue->FindPackProgress(pack, gPlayer_Solitaire::kCurrent) : nullptr;
}

// The separator of a one-character-per-ball bowling line sits at every odd position; shown as
// a blank there, the spare marks at the even positions stand out. The last character stays.
std::wstring BlankSeparators(std::wstring line)
{
    // For "5///3" positions 1 and 3 are blanked and the mark at position 2 stays, giving "5 / 3".
    for (std::size_t i = 1; i + 1 < line.size(); i += 2)
        if (line[i] == L'/')
            line[i] = L' ';
    return line;
}

} // namespace

// ---------------------------------------------------------------------------------------------

gLevel_Item::gLevel_Item(std::int32_t index, const gPack& pack)
    : ZOR::ZCPagesItem(index), m_pack(pack), m_showLevelNumber(pack.GetShowLevelNumber()),
      m_numberText(Decimal(std::int64_t{index} + 1))
{
}

gLevel_Item::~gLevel_Item() = default;

void gLevel_Item::Load(const pugi::xml_node& element, const char* guiName)
{
    ZOR::ZCPagesItem::Load(element, guiName);
    m_separator = ZOR::Utf8ToWide(element.attribute("spaces").value());
}

void gLevel_Item::LoadResources()
{
    ZOR::ZCPagesItem::LoadResources();
    RefreshLevel();
}

// Works out the item's score text and whether it can be played, then shows both. Without a
// progress record the item stays enabled with an empty score; with a record, a level it has no
// info for is disabled.
void gLevel_Item::RefreshLevel()
{
    const std::int32_t index = GetIndex();
    m_scoreText.clear();
    m_playable = true;
    const gPackProgress* record = FindRecord(m_pack.GetName());
    if (record != nullptr)
    {
        const gLevelInfo* info = record->GetLevelInfo(index);
        m_playable = info != nullptr;
        if (info != nullptr)
        {
            const gPackLevelEntry* entry = m_pack.GetLevel(index);
            m_scoreText = FormatScoreLine(info->GetProgress(), entry != nullptr ? entry->specialCards : 0,
                                          m_separator, IsBowling());
        }
        const gPlayer_Solitaire* profile = selection::CurrentProfile();
        const std::int32_t last = record->GetLastLevel();
        // On hard, once a last level is recorded, only the one right after it is open besides the
        // first: with last at 2, index 3 stays enabled while 1, 2 and 4 do not. The sum is done in
        // 64 bits so that it can't overflow.
        if (index > 0 && profile != nullptr && selection::IsHard(*profile) && last != -1 &&
            std::int64_t{last} + 1 != index)
            m_playable = false;
    }
    ZOR::ZCGuiTree* tree = GetTree();
    SetLabel(FindLabel(tree, kScoreLabelId), m_scoreText);
    // A disabled level hides its number unless the pack asks for numbers to be shown.
    SetLabel(FindLabel(tree, kNumberLabelId), m_playable || m_showLevelNumber ? m_numberText : std::wstring());
    if (tree != nullptr)
        tree->SetEnabled(m_playable);
}

// ---------------------------------------------------------------------------------------------

gPages_Level::gPages_Level(const gPack& pack, SG_WINDOW_LEVEL& window) : m_pack(pack), m_window(window) {}

gPages_Level::~gPages_Level() = default;

std::unique_ptr<ZOR::ZCPagesItem> gPages_Level::CreateItem(const pugi::xml_node& element, std::int32_t index)
{
    auto item = std::make_unique<gLevel_Item>(index, m_pack);
    item->Load(element);
    return item;
}

// Decides from the current record whether the clicked level may start, without relying on the
// item's enabled state. Levels without info are ignored.
void gPages_Level::OnItemClick(ZOR::ZCPagesItem& item)
{
    const std::int32_t index = item.GetIndex();
    // Kept for OnConfirmAnswer, which is told the answer but not the level.
    m_clicked = index;
    const gPackCatalogue* catalogue = selection::Catalogue();
    const gPackProgress* record =
        catalogue != nullptr ? FindRecord(catalogue->GetCurrentPackName()) : nullptr;
    if (record == nullptr || record->GetLevelInfo(index) == nullptr)
        return;
    const gPlayer_Solitaire* profile = selection::CurrentProfile();
    if (profile != nullptr && selection::IsHard(*profile))
    {
        // On hard, a level after the first must directly follow the last one recorded.
        if (index > 0 && std::int64_t{record->GetLastLevel()} + 1 != index)
            return;
        // Info for the second level means the run has already gone past the first, and starting
        // over would wipe it. The player is asked first, and nothing starts until the answer
        // arrives.
        if (index == 0 && record->GetLevelInfo(1) != nullptr)
        {
            if (ZOR::ZCWindowManager* windows = selection::Windows())
                windows->OpenConfirm(SG_WINDOW_LEVEL::kConfirmFromBegin, this, &gPages_Level::OnConfirmAnswer);
            return;
        }
    }
    selection::PlayClick();
    m_window.StartChosenLevel(index);
}

// Only answer 1 goes ahead. The record is looked up again here rather than kept from the click,
// and is reset before the level starts so that the new run begins from an empty record.
void gPages_Level::OnConfirmAnswer(void* self, int answer)
{
    auto* pages = static_cast<gPages_Level*>(self);
    if (answer != 1 || pages->m_clicked < 0)
        return;
    const gPackCatalogue* catalogue = selection::Catalogue();
    gPackProgress* record = catalogue != nullptr ? FindRecord(catalogue->GetCurrentPackName()) : nullptr;
    if (record == nullptr)
        return;
    record->Reset();
    pages->m_window.StartChosenLevel(pages->m_clicked);
}

// ---------------------------------------------------------------------------------------------

gLevel_Score_Item::gLevel_Score_Item(std::int32_t index) : ZOR::ZCPagesItem(index) {}

gLevel_Score_Item::~gLevel_Score_Item() = default;

void gLevel_Score_Item::Load(const pugi::xml_node& element, const char* guiName)
{
    ZOR::ZCPagesItem::Load(element, guiName);
    // The layout counts levels from 1, while the record counts from 0; RefreshScore subtracts the
    // 1.
    m_level = element.attribute("level").as_int(0);
    m_separator = ZOR::Utf8ToWide(element.attribute("spaces").value());
}

// Fills one row of the score table. Without a record or a tree the labels keep their earlier text.
void gLevel_Score_Item::RefreshScore(const gPackProgress* record, bool bowling)
{
    ZOR::ZCGuiTree* tree = GetTree();
    if (record == nullptr || tree == nullptr)
        return;
    SetLabel(FindLabel(tree, kNumberLabelId), Decimal(m_level));
    const gLevelInfo* info = record->GetLevelInfo(m_level - 1);
    std::wstring line;
    if (info != nullptr)
        line = BlankSeparators(FormatScoreLine(info->GetProgress(), 0, m_separator, bowling));
    SetLabel(FindLabel(tree, kBallsLabelId), line);
    std::wstring total;
    // Outside bowling the total is this level's own result, or "-" when it has no info. In bowling
    // it is the record's score total for this level's index, or 0 while the level has no score
    // line.
    if (!bowling)
        total = info != nullptr ? Decimal(info->GetResultSum()) : std::wstring(L"-");
    else
        total = line.empty() ? Decimal(0) : Decimal(record->GetScoreTotal(m_level - 1, true));
    SetLabel(FindLabel(tree, kTotalLabelId), total);
}

// ---------------------------------------------------------------------------------------------

SG_WINDOW_LEVEL::SG_WINDOW_LEVEL() = default;

SG_WINDOW_LEVEL::~SG_WINDOW_LEVEL()
{
    // The texture was acquired by hand in OnShowStart, so it is given back by hand before the
    // sprite goes.
    if (m_packBackground != nullptr)
        m_packBackground->ReleaseTexture();
}

void SG_WINDOW_LEVEL::OnLoadXml(const pugi::xml_node& root)
{
    const pugi::xml_node layout = root.child("gPagesScore");
    // The score table is optional and is built once; a repeated load keeps the existing one.
    if (!layout || m_scorePages != nullptr)
        return;
    auto pages = std::make_unique<ZOR::ZCPages>();
    // The delegate has to be in place during the load, since this window's CreatePagesItem makes
    // the score rows.
    pages->SetDelegate(this);
    pages->LoadFromFile(layout.attribute("file").value());
    // Clicks on the table do nothing.
    pages->SetDelegate(nullptr);
    pages->SetParent(&GetWindowTransform());
    // The plain pointer is taken before AddBot receives ownership.
    m_scorePages = pages.get();
    AddBot(std::move(pages));
}

std::unique_ptr<ZOR::ZCPagesItem> SG_WINDOW_LEVEL::CreatePagesItem(const pugi::xml_node& element, std::int32_t index)
{
    auto item = std::make_unique<gLevel_Score_Item>(index);
    item->Load(element);
    return item;
}

// Takes the pack's list out of the idle store, building it if needed, and hands ownership to the
// animator list. The returned pointer is for use only until ReturnPages.
gPages_Level* SG_WINDOW_LEVEL::TakePages(const gPack& pack)
{
    std::unique_ptr<gPages_Level>& idle = m_idlePages[pack.GetName()];
    // A list made for another load of the catalogue is made again.
    if (idle == nullptr || &idle->GetPack() != &pack)
    {
        idle = std::make_unique<gPages_Level>(pack, *this);
        idle->Load(pack.GetLevelsElement());
    }
    // The list is moved out before the erase, because the erase destroys the map entry that idle
    // refers to.
    std::unique_ptr<gPages_Level> pages = std::move(idle);
    m_idlePages.erase(pack.GetName());
    pages->SetParent(&GetWindowTransform());
    gPages_Level* shown = pages.get();
    AddBot(std::move(pages));
    return shown;
}

// Takes the shown list back from the animator list and stores it under its pack's name, so a later
// visit can reuse it without loading it again. Does nothing when no list is shown.
void SG_WINDOW_LEVEL::ReturnPages()
{
    if (m_levelPages == nullptr)
        return;
    const std::string name = m_levelPages->GetPack().GetName();
    // The list came into the animator list as a gPages_Level and goes back as one.
    std::unique_ptr<ZOR::ZC_BASE> bot = RemoveBot(m_levelPages);
    if (bot != nullptr)
        m_idlePages[name].reset(static_cast<gPages_Level*>(bot.release()));
    m_levelPages = nullptr;
}

void SG_WINDOW_LEVEL::OnShowStart()
{
    gPackCatalogue* catalogue = selection::Catalogue();
    const gPack* pack = catalogue != nullptr ? catalogue->GetCurrentPack() : nullptr;
    if (pack == nullptr)
        return;
    // Packs are compared by address, so a reloaded pack with the same name still gets a new list.
    // The old list drops its resources before it goes idle.
    if (m_levelPages == nullptr || &m_levelPages->GetPack() != pack)
    {
        if (m_levelPages != nullptr)
            m_levelPages->ReleaseResources();
        ReturnPages();
        m_levelPages = TakePages(*pack);
    }
    // Needed on every show, even for a kept list, because OnHidden releases its resources.
    m_levelPages->LoadResources();

    const gPackProgress* record = FindRecord(pack->GetName());
    if (m_scorePages != nullptr)
        for (const auto& item : m_scorePages->GetItems())
            if (auto* row = dynamic_cast<gLevel_Score_Item*>(item.get()))
                row->RefreshScore(record, catalogue->IsBowling());

    // The old background gives up its texture before the sprite is dropped; a pack without a
    // background then leaves none to draw.
    if (m_packBackground != nullptr)
        m_packBackground->ReleaseTexture();
    m_packBackground.reset();
    if (!pack->GetBackground().empty())
    {
        m_packBackground = std::make_unique<ZOR::G_SPRITE>(pack->GetBackground());
        m_packBackground->SetSize(static_cast<float>(gcGlobals::kDesignWidth),
                                  static_cast<float>(gcGlobals::kDesignHeight));
        // With the hot spot in the middle, half the design width and height centre the sprite, so
        // it covers the whole design area.
        m_packBackground->SetHotSpot(ZOR::HS_MID);
        m_packBackground->SetPosition(gcGlobals::kDesignWidth / 2.0f, gcGlobals::kDesignHeight / 2.0f, 0.0f);
        m_packBackground->AcquireTexture();
    }

    SetLabel(FindLabel(&GetTree(), kTitleLabelId), gcGlobals::Get().Localised(pack->GetName()));
    if (record != nullptr)
        SetLabel(FindLabel(&GetTree(), kTotalLabelId), Decimal(record->GetTotal(catalogue->IsBowling())));
    // The lists lent now may keep the alpha of an earlier fade; the next update sets them all.
    m_listsAlpha = -1.0f;
}

void SG_WINDOW_LEVEL::OnShown()
{
    if (ZOR::ZCWindowManager* windows = GetManager())
        windows->CloseWindow("window_black_screen");
}

void SG_WINDOW_LEVEL::OnHidden()
{
    if (m_levelPages != nullptr)
        m_levelPages->ReleaseResources();
}

void SG_WINDOW_LEVEL::OnGuiClick(std::int32_t widgetId)
{
    if (widgetId != kBackId)
        return;
    selection::RestartTutorialFromCheckpoint();
    // The move to the pack selection happens in OnBlackShown, which the fade calls back.
    gcGlobals::Get().FadeThroughBlack(GetName(), this, &SG_WINDOW_LEVEL::OnBlackShown);
}

void SG_WINDOW_LEVEL::OnBlackShown(void*)
{
    // The background and the packs window are opened before the black screen closes, so that the
    // change stays covered.
    if (ZOR::ZCWindowManager* windows = selection::Windows())
    {
        windows->OpenWindow("window_background");
        windows->OpenWindow("packs");
        windows->CloseWindow("window_black_screen");
    }
    selection::ShowMenuAdIfFree("LevelsScreenToPacksScreen");
}

// Copies the window's own alpha to the two lists and the background, which are not part of its
// widget tree. It does so only when the value differs from the last one applied; the -1 set in
// OnShowStart forces a first pass.
void SG_WINDOW_LEVEL::OnUpdate()
{
    const float alpha = GetTree().GetRoot().GetAlpha();
    if (alpha == m_listsAlpha)
        return;
    m_listsAlpha = alpha;
    for (ZOR::ZCPages* pages : {static_cast<ZOR::ZCPages*>(m_levelPages), m_scorePages})
        if (pages != nullptr)
            pages->GetTree().SetAlpha(alpha);
    if (m_packBackground != nullptr)
        m_packBackground->SetAlpha(alpha);
}

void SG_WINDOW_LEVEL::Draw()
{
    // Drawn first so that the window's own content lies on top.
    if (m_packBackground != nullptr)
        m_packBackground->Draw();
    ZOR::ZCWindow::Draw();
}

// A starter function, when set, takes the place of the game and its result is returned. Without
// either, the result is false.
bool SG_WINDOW_LEVEL::StartChosenLevel(int level)
{
    if (m_starter)
        return m_starter(level, std::string());
    gcGame* game = gcGlobals::Get().GetGame();
    return game != nullptr && game->StartLevel(level, std::string());
}
