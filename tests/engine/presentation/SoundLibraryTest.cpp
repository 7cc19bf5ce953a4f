/*
 * Checks how the sound library reads groups and entries from XML, obtains their sounds through a
 * provider, and plays single sounds and playlists. Load only fills in the descriptions; LoadGroup
 * then asks the provider for each entry that has no sound yet, and UnloadGroup gives the sounds
 * back. Most tests run against a real ZCSoundSystem with short generated streams, so they wait
 * with PumpUntil for playback to end. Playlists advance only through Update, which adds up the
 * time it is given and checks the current track once the interval is reached.
 */
#include "presentation/SoundLibrary.h"

#include "engine/presentation/OggFixture.h"
#include "engine/presentation/SoundTestSupport.h"
#include "core/Application.h"
#include "presentation/SoundSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ZOR
{
namespace
{

using namespace std::chrono_literals;
using test::MakeOgg;
using test::PumpUntil;

// Serves generated Ogg files by resource name through a real sound system.
class FakeProvider : public ZISoundProvider
{
public:
    explicit FakeProvider(ZCSoundSystem& system) : mSystem(system) {}

    ZCSound* AcquireSound(const std::string& path, int bufferCount, bool whole) override
    {
        // Logged before the lookup, so requests for unknown paths show up too. A request for two
        // buffers and a whole decode reads "sfx click.ogg 2 whole".
        acquired.push_back(path + " " + std::to_string(bufferCount) + (whole ? " whole" : " streamed"));
        auto file = files.find(path);
        if (file == files.end())
        {
            return nullptr;
        }
        return mSystem.LoadSound(file->second.data(), file->second.size(), bufferCount, whole);
    }

    void ReleaseSound(const std::string& path, ZCSound* sound) override
    {
        released.push_back(path);
        mSystem.ReleaseSound(sound);
    }

    std::map<std::string, std::vector<std::byte>> files;
    std::vector<std::string> acquired;
    std::vector<std::string> released;

private:
    // The system has to outlive the provider; the fixture ensures this by declaring it first.
    ZCSoundSystem& mSystem;
};

// The music tracks are written in the order c, a, b, so name order can be told from document
// order. The sounds group spells true in several ways and has one path the provider does not know,
// and the last group has no entries.
constexpr const char* kSoundXml = R"(<sound>
  <group name="music">
    <track name="c" path="music/c.ogg" streamed="0"/>
    <track name="a" path="music/a.ogg"/>
    <track name="b" path="music/b.ogg" cnt_buffers="3"/>
  </group>
  <group name="sounds">
    <sfx name="click" path="sfx click.ogg" streamed="true" cnt_buffers="2"/>
    <sfx name="loop" path="sfx loop.ogg" streamed="Yes" looped="1"/>
    <sfx name="missing" path="nowhere.ogg" streamed="T"/>
  </group>
  <group name="empty"/>
</sound>)";

class SoundLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDocument.load_string(kSoundXml));
        // Without an audio output the test is skipped before any group is read from the XML.
        if (mSystem.Open() != 1)
        {
            GTEST_SKIP() << "no audio output (run under ctest, which selects OpenAL's null output)";
        }
        const std::vector<std::byte> shortSound = MakeOgg({.channels = 1, .rate = 8000, .seconds = 0.2});
        for (const char* path : {"music/a.ogg", "music/b.ogg", "music/c.ogg", "sfx click.ogg"})
        {
            mProvider.files[path] = shortSound;
        }
        mProvider.files["sfx loop.ogg"] = MakeOgg({.channels = 2, .rate = 8000, .seconds = 0.3});
        ASSERT_EQ(1, mLibrary.Load(mDocument.child("sound")));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skipped SetUp. The library has no groups then,
        // and unloading an unknown group just returns 0.
        mLibrary.UnloadGroup("music");
        mLibrary.UnloadGroup("sounds");
        // A sound acquired but not released by the library would still be counted here.
        EXPECT_EQ(0u, mSystem.SoundCount());
    }

    // Returns null both for an unknown entry and for one whose sound is not loaded, so a null
    // result alone does not tell the two apart.
    ZCSound* SoundOf(const char* group, const char* name)
    {
        ZCSoundEntry* entry = mLibrary.FindEntry(group, name);
        return entry == nullptr ? nullptr : entry->sound;
    }

    // Lets the sound thread notice that whatever plays has ended.
    void PlayOut()
    {
        // Stops waiting after 2 s without failing the test, so callers check the state they need
        // themselves.
        PumpUntil(
            mSystem, [] { return ZCSound::SourcesInUse() == 0; }, 2s);
    }

    // The order matters: the library refers to the provider and the provider to the system.
    // Members are destroyed in reverse order, so each one goes before the object it uses.
    pugi::xml_document mDocument;
    ZCSoundSystem mSystem;
    FakeProvider mProvider{mSystem};
    ZCSoundLibrary mLibrary{mProvider};
};

TEST_F(SoundLibraryTest, ReadsGroupsAndEntriesFromSoundXml)
{
    ASSERT_NE(nullptr, mLibrary.FindGroup("music"));
    ASSERT_NE(nullptr, mLibrary.FindGroup("empty"));
    // Group names are case-sensitive.
    EXPECT_EQ(nullptr, mLibrary.FindGroup("Music"));
    EXPECT_EQ(3u, mLibrary.FindGroup("music")->entries.size());
    EXPECT_FLOAT_EQ(1.0f, mLibrary.FindGroup("music")->volume);

    struct Expected
    {
        const char* group;
        const char* name;
        const char* path;
        bool streamed;
        bool looped;
        int buffers;
    };
    // A missing cnt_buffers reads as 0, and missing streamed or looped attributes read as false.
    // "true", "Yes" and "T" all count as true.
    for (const Expected& e : {Expected{"music", "a", "music/a.ogg", false, false, 0},
                              Expected{"music", "b", "music/b.ogg", false, false, 3},
                              Expected{"music", "c", "music/c.ogg", false, false, 0},
                              Expected{"sounds", "click", "sfx click.ogg", true, false, 2},
                              Expected{"sounds", "loop", "sfx loop.ogg", true, true, 0},
                              Expected{"sounds", "missing", "nowhere.ogg", true, false, 0}})
    {
        SCOPED_TRACE(e.name);
        const ZCSoundEntry* entry = mLibrary.FindEntry(e.group, e.name);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(e.path, entry->path);
        EXPECT_EQ(e.streamed, entry->streamed);
        EXPECT_EQ(e.looped, entry->looped);
        EXPECT_EQ(e.buffers, entry->cnt_buffers);
        // Reading the XML acquires nothing; sounds arrive with LoadGroup.
        EXPECT_EQ(nullptr, entry->sound);
    }
    // The lookup stays inside the named group: click exists, but only in sounds.
    EXPECT_EQ(nullptr, mLibrary.FindEntry("music", "click"));
}

TEST_F(SoundLibraryTest, BooleansAndRepeatedNames)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<sound>
      <g name="x">
        <s name="n1" streamed="1"/><s name="n2" streamed="t"/><s name="n3" streamed="y"/>
        <s name="n4" streamed="0"/><s name="n5" streamed="false"/><s name="n6" streamed="no"/>
        <s name="n7" streamed=" true"/><s name="n8" streamed=""/>
        <s name="dup" path="first.ogg"/><s name="dup" path="second.ogg"/>
      </g>
      <g name="y"><s name="old"/></g>
      <g name="y"><s name="new"/></g>
    </sound>)"));
    ZCSoundLibrary library(mProvider);
    ASSERT_EQ(1, library.Load(document.child("sound")));
    // A single letter is enough for true, while a leading space or an empty value makes it false.
    const std::map<std::string, bool> expected{{"n1", true},  {"n2", true},  {"n3", true},  {"n4", false},
                                               {"n5", false}, {"n6", false}, {"n7", false}, {"n8", false}};
    for (const auto& [name, streamed] : expected)
    {
        EXPECT_EQ(streamed, library.FindEntry("x", name)->streamed) << name;
    }
    // Within a group the later entry of the same name wins.
    EXPECT_EQ("second.ogg", library.FindEntry("x", "dup")->path);
    // A repeated group replaces the earlier one as a whole; the entries are not merged, so old is
    // gone.
    EXPECT_EQ(nullptr, library.FindEntry("y", "old"));
    EXPECT_NE(nullptr, library.FindEntry("y", "new"));
}

TEST_F(SoundLibraryTest, LoadAndUnloadGoThroughTheProvider)
{
    // For these two calls an unknown group gives 0, whereas Play and SetGroupVolume answer -1.
    EXPECT_EQ(0, mLibrary.LoadGroup("nothing"));
    EXPECT_EQ(0, mLibrary.UnloadGroup("nothing"));
    // Succeeds although nowhere.ogg cannot be supplied; that entry simply stays without a sound.
    ASSERT_EQ(1, mLibrary.LoadGroup("sounds"));
    // The "streamed" attribute asks for the whole-sound decode.
    EXPECT_EQ(
        (std::vector<std::string>{"sfx click.ogg 2 whole", "sfx loop.ogg 0 whole", "nowhere.ogg 0 whole"}),
        mProvider.acquired);
    EXPECT_NE(nullptr, SoundOf("sounds", "click"));
    EXPECT_TRUE(SoundOf("sounds", "click")->IsWhole());
    EXPECT_EQ(nullptr, SoundOf("sounds", "missing"));
    EXPECT_EQ(-1, mLibrary.Play("sounds", "missing"));
    EXPECT_EQ(-1, mLibrary.Play("sounds", "nope"));
    EXPECT_EQ(-1, mLibrary.Play("nope", "click"));
    EXPECT_EQ(-1, mLibrary.Play("music", "a")); // not loaded yet

    // Loading again takes nothing new for entries that have their sound.
    mProvider.acquired.clear();
    // Only the entry whose sound is still null is asked for again. Acquiring the others a second
    // time would leave more acquisitions than releases.
    ASSERT_EQ(1, mLibrary.LoadGroup("sounds"));
    EXPECT_EQ((std::vector<std::string>{"nowhere.ogg 0 whole"}), mProvider.acquired);

    ASSERT_EQ(1, mLibrary.LoadGroup("music"));
    EXPECT_FALSE(SoundOf("music", "a")->IsWhole());
    EXPECT_EQ(3, SoundOf("music", "b")->BufferCount());
    // Two sounds from the sounds group, as the third is missing, plus three from music.
    EXPECT_EQ(5u, mSystem.SoundCount());

    ASSERT_EQ(1, mLibrary.UnloadGroup("sounds"));
    // The missing entry never had a sound, so nothing is released for it.
    EXPECT_EQ((std::vector<std::string>{"sfx click.ogg", "sfx loop.ogg"}), mProvider.released);
    EXPECT_EQ(nullptr, SoundOf("sounds", "click"));
    EXPECT_EQ(-1, mLibrary.Play("sounds", "click"));
    EXPECT_EQ(3u, mSystem.SoundCount());
}

TEST_F(SoundLibraryTest, VolumesBelongToGroupsAndReachTheirSounds)
{
    ASSERT_EQ(1, mLibrary.LoadGroup("music"));
    ASSERT_EQ(1, mLibrary.LoadGroup("sounds"));
    EXPECT_EQ(-1, mLibrary.SetGroupVolume("voices", 0.5f));
    // Set before anything plays, so the checks below show that Play hands the group's volume to
    // the sound.
    EXPECT_EQ(1, mLibrary.SetGroupVolume("music", 0.25f));
    EXPECT_EQ(1, mLibrary.SetGroupVolume("sounds", 0.75f));
    EXPECT_FLOAT_EQ(0.25f, mLibrary.FindGroup("music")->volume);
    ASSERT_EQ(1, mLibrary.Play("sounds", "click"));
    ASSERT_EQ(1, mLibrary.Play("music", "b"));
    EXPECT_FLOAT_EQ(0.75f, SoundOf("sounds", "click")->Volume());
    EXPECT_FLOAT_EQ(0.25f, SoundOf("music", "b")->Volume());
    // A change reaches a sound that is sounding at once.
    ASSERT_EQ(1, mLibrary.SetGroupVolume("sounds", 0.5f));
    EXPECT_FLOAT_EQ(0.5f, SoundOf("sounds", "click")->Volume());
    EXPECT_FLOAT_EQ(0.25f, SoundOf("music", "b")->Volume());
    EXPECT_EQ(0, mSystem.Device().TakeError());

    // At volume 0 nothing sounds, yet the call succeeds.
    PlayOut();
    // PlayOut ran first because sources still busy with the earlier sounds would spoil the count
    // of 0 below.
    ASSERT_EQ(1, mLibrary.SetGroupVolume("sounds", 0.0f));
    EXPECT_EQ(1, mLibrary.Play("sounds", "click"));
    EXPECT_FALSE(SoundOf("sounds", "click")->IsPlaying());
    EXPECT_EQ(0, ZCSound::SourcesInUse());
}

TEST_F(SoundLibraryTest, PlayingASoundingSoundRestartsItAndLoopedPlaysOnce)
{
    ASSERT_EQ(1, mLibrary.LoadGroup("sounds"));
    ASSERT_EQ(1, mLibrary.Play("sounds", "loop"));
    // The condition is never true, so this simply lets 150 ms of the 0.3 s sound go by.
    PumpUntil(
        mSystem, [] { return false; }, 150ms);
    ASSERT_EQ(1, mLibrary.Play("sounds", "loop"));
    EXPECT_TRUE(SoundOf("sounds", "loop")->IsPlaying());
    // One source in use means the sound was restarted, not layered over itself.
    EXPECT_EQ(1, ZCSound::SourcesInUse());
    // "looped" has no effect: it ends and stays stopped.
    const auto took = PumpUntil(
        mSystem, [this] { return !SoundOf("sounds", "loop")->HasPlayingFlag(); }, 3s);
    // Without the restart only about 150 ms would be left, so at least 250 ms shows that it began
    // again from the start.
    EXPECT_GE(took, 250ms);
    // Keeps pumping for a while, so a late restart by looping would be noticed.
    PumpUntil(
        mSystem, [] { return false; }, 200ms);
    EXPECT_FALSE(SoundOf("sounds", "loop")->IsPlaying());
}

TEST_F(SoundLibraryTest, PlaylistCyclesThroughTheGroupInNameOrder)
{
    ASSERT_EQ(1, mLibrary.LoadGroup("music"));
    ASSERT_EQ(1, mLibrary.StartPlaylist("music", 2.5f));
    ZCSoundGroup* music = mLibrary.FindGroup("music");
    EXPECT_TRUE(music->playing);
    // Five steps over three tracks, so the wrap from c back to a is covered.
    const std::vector<std::string> expected{"a", "b", "c", "a", "b"};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_EQ(expected[i], music->current->name);
        ZCSound* current = music->current->sound;
        EXPECT_TRUE(current->IsPlaying());
        // While the track sounds, a check keeps it.
        mLibrary.Update(2.5f);
        EXPECT_EQ(expected[i], music->current->name);
        PlayOut();
        // Update moves on only when the track has ended, so the flag must have cleared before the
        // checks below mean anything.
        EXPECT_FALSE(current->HasPlayingFlag());
        // Below the interval nothing is checked.
        mLibrary.Update(1.0f);
        mLibrary.Update(1.0f);
        EXPECT_EQ(expected[i], music->current->name);
        // 1.0 + 1.0 + 0.5 reaches the interval of 2.5, so the check runs, finds the track ended
        // and starts the next one.
        mLibrary.Update(0.5f);
    }
}

TEST_F(SoundLibraryTest, SilentPlaylistStillMovesOn)
{
    ASSERT_EQ(1, mLibrary.LoadGroup("music"));
    ASSERT_EQ(1, mLibrary.SetGroupVolume("music", 0.0f));
    ASSERT_EQ(1, mLibrary.StartPlaylist("music", 1.0f));
    ZCSoundGroup* music = mLibrary.FindGroup("music");
    for (const char* name : {"a", "b", "c", "a"})
    {
        EXPECT_EQ(name, music->current->name);
        EXPECT_EQ(0, ZCSound::SourcesInUse());
        // At volume 0 no source is started, so each check finds nothing sounding and moves on.
        // Waiting for a sound to end would hold the playlist on its first track.
        mLibrary.Update(1.0f);
    }
}

TEST_F(SoundLibraryTest, PlaylistOfAMissingOrEmptyGroupFails)
{
    EXPECT_EQ(-1, mLibrary.StartPlaylist("voices", 2.5f));
    EXPECT_EQ(-1, mLibrary.StartPlaylist("empty", 2.5f));
    EXPECT_FALSE(mLibrary.FindGroup("empty")->playing);
    // No playlist was started, so even a long step has nothing to advance and must do no harm.
    mLibrary.Update(10.0f);
    // Tracks that could not be loaded are skipped silently.
    ASSERT_EQ(1, mLibrary.StartPlaylist("music", 1.0f));
    // Music was not loaded in this test, so its tracks have no sound. The playlist still stands on
    // a and moves to b at the next check.
    ZCSoundGroup* music = mLibrary.FindGroup("music");
    EXPECT_EQ("a", music->current->name);
    mLibrary.Update(1.0f);
    EXPECT_EQ("b", music->current->name);
}

} // namespace
} // namespace ZOR

namespace ZOR
{
namespace
{

// A library built without a provider argument, and with no repository to serve it, still loads,
// plays lists and unloads. LoadGroup returns 1 while the sounds stay null, so success there does
// not mean that something can be heard.
TEST(SoundLibraryOfTheApplication, WithoutARepositoryEveryEntryStaysSilent)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kSoundXml));
    ZCSoundLibrary library;
    ASSERT_EQ(1, library.Load(document.child("sound")));
    EXPECT_EQ(1, library.LoadGroup("music"));
    EXPECT_EQ(nullptr, library.FindEntry("music", "a")->sound);
    EXPECT_EQ(-1, library.Play("music", "a"));
    EXPECT_EQ(1, library.StartPlaylist("music", 2.5f));
    // 3.0 passes the interval of 2.5, so the playlist moves from a to b.
    library.Update(3.0f);
    EXPECT_EQ("b", library.FindGroup("music")->current->name);
    // The frame's own time drives the check as well.
    gFrameTime.store(1.5f);
    // Without an argument the step comes from gFrameTime. One step of 1.5 stays short of 2.5; the
    // second brings the sum to 3.0 and moves the list to c.
    library.Update();
    EXPECT_EQ("b", library.FindGroup("music")->current->name);
    library.Update();
    EXPECT_EQ("c", library.FindGroup("music")->current->name);
    // The frame time is global, so it is put back to 0 to keep it from driving other tests in the
    // same process.
    gFrameTime.store(0.0f);
    EXPECT_EQ(1, library.UnloadGroup("music"));
}

} // namespace
} // namespace ZOR
