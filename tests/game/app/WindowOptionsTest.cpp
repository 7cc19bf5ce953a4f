// The options screen against a small layout: the profile's values shown, each control writing
// its value and posting its option event, the face and back choices, cancel putting the values
// of the showing back, and the close callbacks of its openers.

#include "game/app/ScreenTestSupport.h"

#include "app/WindowOptions.h"
#include "presentation/GuiCheckbox.h"
#include "presentation/GuiProgress.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace
{

using apptest::AddProfile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// Centre-relative positions; the window's centre is (512, 384). Check boxes are 20 x 20, the
// sliders' tracks 180 long from x 422, the face choices at x 297 and 327 and the back choices at
// 682, 712 and 742, all on y 584.
constexpr const char* kLayout = R"(<window _type="SG_WINDOW_OPTIONS" _name="options" _typeOpen="SH_MOMENTAL"
  _typeClose="SH_MOMENTAL" _modal="1">
  <gPages file="faces.xml" pos_x="-200" pos_y="200"/>
  <gPages file="backs.xml" pos_x="200" pos_y="200"/>
  <GUI>
    <BUTTON5 ID="3" TEXTURE="strip.png"><POSITION>-300 -300</POSITION></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="strip.png"><POSITION>-200 -300</POSITION></BUTTON5>
    <BUTTON5 ID="5" TEXTURE="strip.png"><POSITION>-100 -300</POSITION></BUTTON5>
    <BUTTON5 ID="6" TEXTURE="strip.png"><POSITION>0 -300</POSITION></BUTTON5>
    <CHECKBOX ID="7" TEXTURE="box.png"><POSITION>-300 -200</POSITION></CHECKBOX>
    <CHECKBOX ID="8" TEXTURE="box.png"><POSITION>-200 -200</POSITION></CHECKBOX>
    <SIMPLESLIDER ID="9" PROGRESS="bar.png" RUNNER="runner.png"><POSITION>0 -100</POSITION></SIMPLESLIDER>
    <SIMPLESLIDER ID="10" PROGRESS="bar.png" RUNNER="runner.png"><POSITION>0 0</POSITION></SIMPLESLIDER>
    <WLABEL ID="11" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="full"><POSITION>-260 -200</POSITION></WLABEL>
  </GUI>
</window>)";

// Two boxes of 20 with a gap of 10 are 50 wide. Centred on x 512 - 200 = 312 they start at 287,
// which puts their centres at 297 and 327.
constexpr const char* kFaces = R"(<pages cols="2" rows="1" interval_x="10">
  <item ID="1" checkbox="box.png"/><item ID="2" checkbox="box.png"/></pages>)";
// Three boxes and two gaps are 80 wide. Centred on x 712 they start at 672, so the centres are
// 682, 712 and 742.
constexpr const char* kBacks = R"(<pages cols="3" rows="1" interval_x="10">
  <item ID="1" checkbox="box.png"/><item ID="2" checkbox="box.png"/><item ID="3" checkbox="box.png"/></pages>)";

// The track is 180 long and centred on x 512, so it starts at 512 - 90 = 422. The y values are the
// layout's offsets added to 384.
constexpr int kSliderLeft = 422;
constexpr int kSoundY = 284;
constexpr int kMusicY = 384;
constexpr int kChoiceY = 584;

// Holds an options window loaded from the layout above and a profile that is made current. What
// the window does is read from the profile, from the posted event ids and from the names the
// manager reports.
class OptionsTest : public screentest::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The layout refers to these two files by name, so they have to exist before it is loaded.
        // Otherwise the list checks below would stop the set-up.
        WriteFile("faces.xml", kFaces);
        WriteFile("backs.xml", kBacks);
        ASSERT_EQ(repository->AddGroup(""), 1);
        options = Load<SG_WINDOW_OPTIONS>("options.xml", kLayout);
        ASSERT_NE(options, nullptr);
        ASSERT_NE(options->GetFacesList(), nullptr);
        ASSERT_NE(options->GetBacksList(), nullptr);
        manager->SetEventCallback(this, [](void* self, const std::string& name)
                                  { static_cast<OptionsTest*>(self)->reported.push_back(name); });

        // The values differ from what the controls show before a profile is taken over (both
        // volumes 0.5, cursor on, first choice, full screen off). Music and sound also differ from
        // each other, so mixed-up sliders would be noticed.
        profile = &AddProfile(L"Ann");
        profile->SetMusicVolume(0.25f);
        profile->SetSoundVolume(0.75f);
        profile->SetGameCursor(false);
        profile->SetProperty("player_faces_id", 1);
        profile->SetProperty("player_back_id", 2);
        gcGlobals::Get().SetCurrentPlayer(profile);
        gcGlobals::Get().SetFullscreenSetting(true);
    }

    // Opens the window, runs one update and then drops what was recorded, so tests see only what
    // follows the opening. A failed ASSERT leaves this helper but not the calling test.
    void Open()
    {
        ASSERT_EQ(manager->OpenWindow("options"), options);
        manager->Update();
        events.ids.clear();
        reported.clear();
    }

    // The id must be that of a slider in the layout, 9 (sound) or 10 (music), because the result
    // of the cast is dereferenced unchecked.
    ZOR::ZC_GUI_SIMPLE_SLIDER& Slider(std::int32_t id)
    {
        return *dynamic_cast<ZOR::ZC_GUI_SIMPLE_SLIDER*>(options->GetTree().FindById(id));
    }
    // The id must be that of a check box, 7 (full screen) or 8 (cursor), for the same reason.
    ZOR::ZC_GUI_CHECKBOX_INTERFACE& Box(std::int32_t id)
    {
        return *dynamic_cast<ZOR::ZC_GUI_CHECKBOX_INTERFACE*>(options->GetTree().FindById(id));
    }
    // Gives the check marks in list order, so a test can see that one entry is marked and that the
    // others are not.
    static std::vector<bool> Checked(const gOptionsPages& list)
    {
        std::vector<bool> checked;
        for (const auto& item : list.GetItems())
            checked.push_back(dynamic_cast<const gOptionsPagesItem&>(*item).GetCheckbox().IsChecked());
        return checked;
    }

    // Presses the runner where it stands, drags it to x and stops before the release.
    void DragRunner(int y, float value, int x)
    {
        // value must be what the slider shows now, or the press misses the runner. At 0.75 it
        // stands at 422 + 135 = 557.
        const int from = kSliderLeft + static_cast<int>(180.0f * value);
        input.NextFrame();
        input.MoveTo(from, y);
        manager->OnMouseMove();
        input.Button(1, true);
        manager->OnMouseDown(1);
        // The press and the move belong to separate input frames.
        input.NextFrame();
        input.MoveTo(x, y);
        manager->OnMouseMove();
    }
    // Kept apart from the drag so that a test can look at the values while the button is still
    // down.
    void Release()
    {
        input.NextFrame();
        input.Button(1, false);
        manager->OnMouseUp(1);
        input.NextFrame();
    }

    SG_WINDOW_OPTIONS* options = nullptr;
    gPlayer_Solitaire* profile = nullptr;
    // Names the manager passed to its event callback since the last opening.
    std::vector<std::string> reported;
};

TEST_F(OptionsTest, ShowingTakesTheCurrentProfilesValues)
{
    // Before any showing the layout's defaults: both volumes halfway, full screen off, cursor on.
    EXPECT_FLOAT_EQ(Slider(9).GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(Slider(10).GetValue(), 0.5f);
    EXPECT_FALSE(Box(7).IsChecked());
    EXPECT_TRUE(Box(8).IsChecked());
    EXPECT_EQ(options->GetFacesList()->GetSelectedIndex(), 0);

    Open();
    EXPECT_EQ(options->GetProfile(), profile);
    EXPECT_FLOAT_EQ(Slider(9).GetValue(), 0.75f);
    EXPECT_FLOAT_EQ(Slider(10).GetValue(), 0.25f);
    EXPECT_TRUE(Box(7).IsChecked());
    EXPECT_FALSE(Box(8).IsChecked());
    // Indices start at 0, so a stored face of 1 marks the second box and a stored back of 2 marks
    // the third.
    EXPECT_EQ(options->GetFacesList()->GetSelectedIndex(), 1);
    EXPECT_THAT(Checked(*options->GetFacesList()), ElementsAre(false, true));
    EXPECT_THAT(Checked(*options->GetBacksList()), ElementsAre(false, false, true));
    // Showing posts nothing.
    EXPECT_THAT(events.ids, IsEmpty());
}

TEST_F(OptionsTest, EachControlWritesItsValueAndPostsItsEventAtOnce)
{
    Open();
    // The sound volume follows the knob while it is dragged, and once more on the release.
    DragRunner(kSoundY, 0.75f, kSliderLeft + 45);
    // The runner was left 45 along a track of 180, which is 45 / 180 = 0.25.
    EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.25f);
    EXPECT_THAT(events.ids, ElementsAre(ZOR::EVENT_OPTION_SOUNDS));
    Release();
    EXPECT_THAT(events.ids, ElementsAre(ZOR::EVENT_OPTION_SOUNDS, ZOR::EVENT_OPTION_SOUNDS));

    events.ids.clear();
    DragRunner(kMusicY, 0.25f, kSliderLeft + 180);
    Release();
    // Dragged to the right end, 180 / 180 = 1. The sound volume from the drag before must not move
    // with it.
    EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.25f);
    EXPECT_THAT(events.ids, ElementsAre(ZOR::EVENT_OPTION_MUSIC, ZOR::EVENT_OPTION_MUSIC));

    events.ids.clear();
    ClickAt(*manager, 312, 184); // cursor
    EXPECT_TRUE(profile->IsGameCursor());
    ClickAt(*manager, 212, 184); // full screen
    EXPECT_FALSE(gcGlobals::Get().IsFullscreenSetting());
    EXPECT_THAT(events.ids, ElementsAre(ZOR::EVENT_OPTION_CURSOR, ZOR::EVENT_OPTION_FULLSCREEN));

    // A choice is a radio list: the clicked one is checked, the others not.
    events.ids.clear();
    // The first face box, so index 0 is written to the profile.
    ClickAt(*manager, 297, kChoiceY);
    EXPECT_EQ(profile->GetProperty("player_faces_id"), 0);
    EXPECT_THAT(Checked(*options->GetFacesList()), ElementsAre(true, false));
    ClickAt(*manager, 712, kChoiceY);
    EXPECT_EQ(profile->GetProperty("player_back_id"), 1);
    EXPECT_THAT(Checked(*options->GetBacksList()), ElementsAre(false, true, false));
    // Clicking the checked choice again keeps it checked.
    ClickAt(*manager, 712, kChoiceY);
    EXPECT_THAT(Checked(*options->GetBacksList()), ElementsAre(false, true, false));
    // The second click on the back that was already checked still posts its event, hence two
    // CARD_BACK entries.
    EXPECT_THAT(events.ids, ElementsAre(ZOR::EVENT_OPTION_CARD_FACES, ZOR::EVENT_OPTION_CARD_BACK,
                                        ZOR::EVENT_OPTION_CARD_BACK));
    // The window answers releases with nothing: the manager reports no clicks of it.
    EXPECT_THAT(reported, IsEmpty());
    EXPECT_NE(manager->FindOpenWindow("options"), nullptr);
}

// Changes music, cursor, full screen, face and back, cancels, and expects the profile and the
// full-screen setting as they were at the opening.
TEST_F(OptionsTest, CancelPutsBackTheValuesOfTheShowing)
{
    Open();
    DragRunner(kMusicY, 0.25f, kSliderLeft + 135);
    EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 0.75f);
    Release();
    ClickAt(*manager, 312, 184);
    ClickAt(*manager, 212, 184);
    ClickAt(*manager, 297, kChoiceY);
    ClickAt(*manager, 682, kChoiceY);
    // Makes sure the clicks really changed something, since otherwise the restored values below
    // would prove nothing.
    ASSERT_TRUE(profile->IsGameCursor());
    ASSERT_EQ(profile->GetProperty("player_back_id"), 0);

    // Drops the events of the changes themselves, so the ones checked below come from the cancel.
    events.ids.clear();
    // Button 4 lies at (512 - 200, 384 - 300) = (312, 84).
    ClickAt(*manager, 312, 84); // cancel
    EXPECT_TRUE(Closes("options"));
    // The profile is selected again, which applies the restored values through their events.
    EXPECT_THAT(events.ids, IsSupersetOf({ZOR::EVENT_OPTION_SOUNDS, ZOR::EVENT_OPTION_MUSIC, ZOR::EVENT_OPTION_CURSOR,
                                          ZOR::EVENT_OPTION_FULLSCREEN, ZOR::EVENT_OPTION_CARD_FACES,
                                          ZOR::EVENT_OPTION_CARD_BACK}));
    EXPECT_EQ(gcGlobals::Get().GetCurrentPlayer(), profile);
    EXPECT_FLOAT_EQ(profile->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.75f);
    EXPECT_FALSE(profile->IsGameCursor());
    EXPECT_TRUE(gcGlobals::Get().IsFullscreenSetting());
    EXPECT_EQ(profile->GetProperty("player_faces_id"), 1);
    EXPECT_EQ(profile->GetProperty("player_back_id"), 2);

    // Shown again, the restored values are shown; a second cancel keeps them.
    Open();
    EXPECT_FLOAT_EQ(Slider(10).GetValue(), 0.25f);
    EXPECT_THAT(Checked(*options->GetBacksList()), ElementsAre(false, false, true));
    ClickAt(*manager, 312, 84);
    EXPECT_TRUE(Closes("options"));
    EXPECT_EQ(profile->GetProperty("player_back_id"), 2);
}

TEST_F(OptionsTest, OkSavesTheProfilesAtOnceAndKeepsTheNewValues)
{
    ASSERT_NE(gcGlobals::Get().GetGame(), nullptr);
    const std::filesystem::path saved = std::filesystem::path(gcGlobals::Get().GetSaveFolder()) / "players.save";
    // No save file may exist yet, so that finding one after the click proves that OK wrote it.
    ASSERT_FALSE(std::filesystem::exists(saved));
    Open();
    ClickAt(*manager, 712, kChoiceY);
    ClickAt(*manager, 212, 84); // OK
    // Saved on the click, before the window has finished hiding.
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(Closes("options"));
    EXPECT_EQ(profile->GetProperty("player_back_id"), 1);

    // What was saved is what the window set.
    ZOR::ZCPlayerList reread;
    // Set before loading so that the players read from the file are made as gPlayer_Solitaire, the
    // type the cast below needs.
    reread.SetPlayerFactory([] { return std::make_unique<gPlayer_Solitaire>(); });
    ASSERT_TRUE(reread.Load(gcGlobals::Get().GetSaveFolder(), ""));
    auto* copy = dynamic_cast<gPlayer_Solitaire*>(reread.FindPlayer(L"Ann"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProperty("player_back_id"), 1);
}

// With no current player the controls can still be operated, but they have nothing to write to.
// The profile made in the set-up still exists and serves to show that it was left alone.
TEST_F(OptionsTest, WithoutAProfileNothingChangesAndNothingIsPosted)
{
    gcGlobals::Get().SetCurrentPlayer(nullptr);
    Open();
    EXPECT_EQ(options->GetProfile(), nullptr);
    // No profile has filled the sliders yet, so the runner stands at the layout's 0.5, which is x
    // 422 + 90 = 512.
    DragRunner(kSoundY, 0.5f, kSliderLeft);
    Release();
    ClickAt(*manager, 312, 184);
    ClickAt(*manager, 212, 184);
    ClickAt(*manager, 327, kChoiceY);
    ClickAt(*manager, 742, kChoiceY);
    EXPECT_THAT(events.ids, IsEmpty());
    EXPECT_FLOAT_EQ(profile->GetSoundVolume(), 0.75f);
    // The full-screen setting is kept in the globals and not in the profile, yet it too stays
    // unchanged without a profile.
    EXPECT_TRUE(gcGlobals::Get().IsFullscreenSetting());
    // Cancel has no values to put back here and must still close the window.
    ClickAt(*manager, 312, 84);
    EXPECT_TRUE(Closes("options"));
    EXPECT_EQ(profile->GetProperty("player_back_id"), 2);
}

// 1024 x 700 differs from the accepted 1024 x 768 only in height, so the height alone is enough to
// hide the choice.
TEST_F(OptionsTest, ASmallDesktopHidesTheFullScreenChoice)
{
    for (const auto& [desktop, shown] : {std::pair{ZOR::ZS_VECTOR2i{800, 600}, false},
                                         std::pair{ZOR::ZS_VECTOR2i{1024, 700}, false},
                                         std::pair{ZOR::ZS_VECTOR2i{1024, 768}, true}})
    {
        // Packs both sides into one number for the trace: 1024 x 700 reads 10240700.
        SCOPED_TRACE(desktop.x * 10000 + desktop.y);
        // Set before the opening, because the state of the box is checked right after it.
        options->SetDesktopSize(desktop);
        Open();
        ZOR::ZC_GUI_OBJECT* box = options->GetTree().FindById(SG_WINDOW_OPTIONS::kFullscreenId);
        ZOR::ZC_GUI_OBJECT* caption = options->GetTree().FindById(SG_WINDOW_OPTIONS::kFullscreenCaptionId);
        EXPECT_EQ(box->IsVisible(), shown);
        EXPECT_EQ(box->IsEnabled(), shown);
        EXPECT_EQ(caption->IsVisible(), shown);
        if (!shown)
        {
            // This is where the hidden check box lies, and a click there must not reach it.
            ClickAt(*manager, 212, 184);
            EXPECT_THAT(events.ids, IsEmpty());
        }
        // The same window is used for each size, so the controls are shown again by hand. A box
        // hidden in the next pass was then hidden by that pass and not left over from this one.
        options->GetTree().FindById(SG_WINDOW_OPTIONS::kFullscreenId)->SetEnabled(true);
        options->GetTree().FindById(SG_WINDOW_OPTIONS::kFullscreenId)->SetVisible(true);
        caption->SetVisible(true);
        manager->CloseWindow("options");
        ASSERT_TRUE(Closes("options"));
    }
}

struct Opener
{
    // Counts its runs in the object whose address was pushed along with it, so that object must
    // outlive the callback.
    static void Back(void* self) { ++static_cast<Opener*>(self)->calls; }
    int calls = 0;
};

TEST_F(OptionsTest, HelpAndCreditsComeBackToTheOptionsAndOnlyTheRealCloseRunsTheOpenersCallback)
{
    // Simple windows are enough here, because what counts is that windows with the names "help"
    // and "credits" open and close.
    Load<ZOR::ZCWindow_Simple>("help.xml", R"(<window _type="G_WINDOW_SIMPLE" _name="help" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    Load<ZOR::ZCWindow_Simple>("credits.xml", R"(<window _type="G_WINDOW_SIMPLE" _name="credits" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    Opener opener;
    // Pushed once, before the first opening. It must survive both detours and run when the options
    // are closed for good.
    options->PushCloseCallback(&opener, &Opener::Back);
    Open();
    for (const auto& [x, name] : {std::pair{412, "help"}, std::pair{512, "credits"}})
    {
        SCOPED_TRACE(name);
        ClickAt(*manager, x, 84);
        EXPECT_TRUE(Closes("options"));
        EXPECT_NE(manager->FindOpenWindow(name), nullptr);
        // The options window has closed at this point, but only to make room for the other one, so
        // its opener is not told.
        EXPECT_EQ(opener.calls, 0);
        // Closing the help brings the options back, showing the profile's values.
        profile->SetMusicVolume(0.5f);
        manager->CloseWindow(name);
        EXPECT_TRUE(Closes(name));
        // One more update is run after the window has closed, before the options are looked for.
        manager->Update();
        ASSERT_NE(manager->FindOpenWindow("options"), nullptr);
        // The volume was changed while the options were hidden, so 0.5 shows that coming back
        // reads the profile afresh.
        EXPECT_FLOAT_EQ(Slider(10).GetValue(), 0.5f);
        // Just the opener's callback is left, so the detour has neither used it up nor left one of
        // its own behind.
        EXPECT_EQ(options->GetCloseCallbackCount(), 1u);
    }
    // Opened from elsewhere later, help and credits close without bringing the options back.
    manager->CloseWindow("options");
    ASSERT_TRUE(Closes("options"));
    EXPECT_EQ(opener.calls, 1);
    opener.calls = 0;
    // The close above used the first callback up, so a new one is pushed. It also has to stay
    // unused while help and credits are opened directly.
    options->PushCloseCallback(&opener, &Opener::Back);
    for (const char* name : {"help", "credits"})
    {
        manager->OpenWindow(name);
        manager->Update();
        manager->CloseWindow(name);
        EXPECT_TRUE(Closes(name));
        manager->Update();
        EXPECT_EQ(manager->FindOpenWindow("options"), nullptr) << name;
    }
    Open();
    ClickAt(*manager, 212, 84); // OK
    EXPECT_TRUE(Closes("options"));
    // The counter was reset to 0 above, so 1 means that this close ran the callback and the
    // windows opened in between did not.
    EXPECT_EQ(opener.calls, 1);
    EXPECT_EQ(options->GetCloseCallbackCount(), 0u);
    // A close with no callback left does nothing more.
    Open();
    ClickAt(*manager, 212, 84);
    EXPECT_TRUE(Closes("options"));
    EXPECT_EQ(opener.calls, 1);
}

// The list has three entries, so 0 to 2 are valid. The tries are one below, one just past the end
// and one far beyond, and each must leave index 1 selected.
TEST_F(OptionsTest, SelectingOutsideTheListChangesNothing)
{
    gOptionsPages& backs = *options->GetBacksList();
    backs.Select(1);
    for (const std::int32_t index : {-1, 3, 100500})
    {
        backs.Select(index);
        EXPECT_EQ(backs.GetSelectedIndex(), 1) << index;
    }
    EXPECT_THAT(Checked(backs), ElementsAre(false, true, false));
    // A list that was never loaded has no entry to select and reports kNoSelection instead of 0.
    const gOptionsPages empty;
    EXPECT_EQ(empty.GetSelectedIndex(), gOptionsPages::kNoSelection);
}

// The gPages element names no file, so neither list is made, and the empty GUI has no controls
// either.
TEST_F(OptionsTest, ALayoutWithoutChoiceListsStillWorks)
{
    auto* bare = Load<SG_WINDOW_OPTIONS>("bare.xml", R"(<window _type="SG_WINDOW_OPTIONS" _name="bare" _typeOpen="SH_MOMENTAL"
      _typeClose="SH_MOMENTAL"><gPages pos_x="1" pos_y="2"/><GUI/></window>)");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetFacesList(), nullptr);
    EXPECT_EQ(bare->GetBacksList(), nullptr);
    manager->OpenWindow("bare");
    manager->Update();
    // These are the ids of the check boxes and sliders. None of those controls exists here, so
    // each handler must cope with a missing one and post nothing.
    for (const std::int32_t id : {7, 8, 9, 10})
        bare->OnGuiClick(id);
    EXPECT_THAT(events.ids, IsEmpty());
    // Closing depends on the id alone and works without a cancel button in the layout.
    bare->OnGuiClick(SG_WINDOW_OPTIONS::kCancelId);
    EXPECT_TRUE(Closes("bare"));
}

} // namespace
