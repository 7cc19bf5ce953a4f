/*
 * Checks how sounds requested through a ZCResourceRepository come to life in a ZCSoundSystem and
 * leave it again. The fixture writes good and damaged files to a temporary folder and gives the
 * repository a ZCSoundResourceLoaders bound to the fixture's own system. The tests then set
 * AcquireSound, Release and CollectUnused against the system's SoundCount, first directly and then
 * through a ZCSoundLibrary. The last test uses the loaders alone, with neither a system nor a
 * renderer behind them.
 */
#include "presentation/SoundResourceLoaders.h"

#include "engine/presentation/OggFixture.h"
#include "presentation/SoundLibrary.h"
#include "presentation/SoundSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ZOR
{
namespace
{

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<std::byte>& bytes)
{
    // An ofstream does not create missing folders, so "music" has to exist before theme.ogg can be
    // opened in it.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A resource folder with sounds, read through a repository whose sound hooks
// are ours; OpenAL's null output plays them.
class SoundResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder name, so tests run side by side as
        // separate processes do not delete each other's files.
        mFolder = fs::temp_directory_path() /
                  ("zor_sound_resources_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that never reached TearDown may have left behind.
        fs::remove_all(mFolder);
        const std::vector<std::byte> ogg = test::MakeOgg({.channels = 2, .seconds = 0.2});
        WriteFile(mFolder / "click.ogg", ogg);
        WriteFile(mFolder / "music" / "theme.ogg", test::MakeOgg({.channels = 1, .seconds = 0.4}));
        // The first 64 bytes of a real file: it starts like the good one and breaks off, whereas
        // text.ogg below is wrong from its first byte.
        WriteFile(mFolder / "broken.ogg", std::vector<std::byte>(ogg.begin(), ogg.begin() + 64));
        WriteFile(mFolder / "text.ogg", std::vector<std::byte>(500, std::byte{'x'}));
        mRepository = std::make_unique<ZCResourceRepository>(mFolder.string() + "/");
        mRepository->SetLoaders(&mLoaders);
        ASSERT_EQ(1, mRepository->AddGroup(""));
        ASSERT_EQ(1, mRepository->AddGroup("music"));
        // The result is stored, not asserted, so the fixture still sets up where no audio output
        // can be opened.
        mOpen = mSystem.Open() == 1;
    }

    void TearDown() override
    {
        // The repository holds the address of mLoaders, so it goes while the loaders and the
        // system are still alive.
        mRepository.reset();
        fs::remove_all(mFolder);
    }

    fs::path mFolder;
    // Declared before mLoaders, which keeps its address: members are destroyed in reverse order,
    // so the system outlasts the loaders.
    ZCSoundSystem mSystem;
    ZCSoundResourceLoaders mLoaders{nullptr, &mSystem};
    std::unique_ptr<ZCResourceRepository> mRepository;
    bool mOpen = false;
};

TEST_F(SoundResourcesTest, RepositoryMakesCountsAndUnloadsSounds)
{
    // The last argument chooses a whole sound (1) or a streamed one (0). The second acquire below
    // answers the same object and adds a reference, so it takes two releases to let it go.
    ZCSound* click = mRepository->AcquireSound("click.ogg", 2, 1);
    ASSERT_NE(nullptr, click);
    EXPECT_TRUE(click->IsWhole());
    EXPECT_EQ(2, click->BufferCount());
    EXPECT_EQ(click, mRepository->AcquireSound("click.ogg", 2, 1));
    // A space parts group and file: this is theme.ogg in the folder music.
    ZCSound* theme = mRepository->AcquireSound("music theme.ogg", 0, 0);
    ASSERT_NE(nullptr, theme);
    EXPECT_FALSE(theme->IsWhole());
    EXPECT_EQ(2u, mSystem.SoundCount());
    if (mOpen)
    {
        EXPECT_TRUE(click->Play());
    }

    // One of two references is given back, so the collection must keep both sounds. After the
    // second release the count drops from 2 to 1, as theme is still acquired.
    mRepository->Release("click.ogg");
    mRepository->CollectUnused();
    EXPECT_EQ(2u, mSystem.SoundCount());
    mRepository->Release("click.ogg");
    mRepository->CollectUnused();
    EXPECT_EQ(1u, mSystem.SoundCount());
    EXPECT_EQ(0, ZCSound::SourcesInUse());
}

TEST_F(SoundResourcesTest, DamagedOrForeignFilesGiveNoSound)
{
    for (const char* name : {"broken.ogg", "text.ogg", "missing.ogg"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, mRepository->AcquireSound(name, 1, 1));
        EXPECT_EQ(nullptr, mRepository->AcquireSound(name, 1, 0));
    }
    // Six failed requests, whole and streamed, must leave no half-made sound registered.
    EXPECT_EQ(0u, mSystem.SoundCount());
}

TEST_F(SoundResourcesTest, ASystemClosedFirstLeavesTheRepositoryHarmless)
{
    ASSERT_NE(nullptr, mRepository->AcquireSound("click.ogg", 1, 1));
    // Close destroys the sound while the repository still keeps its pointer, so that pointer may
    // later be compared but not followed.
    mSystem.Close();
    mRepository->Release("click.ogg");
    // Unloading hands back a sound the system no longer holds.
    mRepository->CollectUnused();
    EXPECT_EQ(0u, mSystem.SoundCount());
}

TEST_F(SoundResourcesTest, LibraryTakesItsSoundsFromTheRepository)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<sound>
      <group name="music"><t name="theme" path="music theme.ogg"/></group>
      <group name="sounds"><s name="click" path="click.ogg" streamed="1"/><s name="bad" path="text.ogg"/></group>
    </sound>)"));
    {
        ZCSoundLibrary library(*mRepository);
        library.Load(document.child("sound"));
        ASSERT_EQ(1, library.LoadGroup("music"));
        // A group loads with 1 even though text.ogg in it fails: the entry "bad" stays findable
        // with a null sound, and playing it answers -1.
        ASSERT_EQ(1, library.LoadGroup("sounds"));
        EXPECT_EQ(2u, mSystem.SoundCount());
        EXPECT_NE(nullptr, library.FindEntry("sounds", "click")->sound);
        EXPECT_EQ(nullptr, library.FindEntry("sounds", "bad")->sound);
        EXPECT_EQ(-1, library.Play("sounds", "bad"));
        EXPECT_EQ(1, library.Play("sounds", "click"));
        library.UnloadGroup("music");
        library.UnloadGroup("sounds");
    }
    // The library has given its references back by now, so the collection finds both sounds
    // unused.
    mRepository->CollectUnused();
    EXPECT_EQ(0u, mSystem.SoundCount());
}

TEST(SoundResourceLoaders, WithoutASystemOrRendererNothingIsMade)
{
    ZCSoundResourceLoaders loaders;
    // The loaders were given no system of their own, so a published one could take the sound and
    // spoil the null result expected below.
    ASSERT_EQ(nullptr, ZCSoundSystem::Instance());
    const std::vector<std::byte> ogg = test::MakeOgg({.channels = 1, .seconds = 0.1});
    EXPECT_EQ(nullptr,
              loaders.LoadSound(reinterpret_cast<const unsigned char*>(ogg.data()), ogg.size(), 1, 1));
    loaders.ReleaseSound(nullptr);
    EXPECT_EQ(nullptr, loaders.LoadTextureFromMemory(nullptr, 0));
    EXPECT_EQ(nullptr, loaders.GetDefaultTexture());
    loaders.ReleaseTexture(nullptr);
}

} // namespace
} // namespace ZOR
