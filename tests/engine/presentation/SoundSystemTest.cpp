/*
 * Follows sounds through a ZCSoundSystem: LoadSound makes one from Ogg bytes, Start or Play takes
 * a source for it, UpdateStreams refills streams and takes back the source of a finished sound,
 * and ReleaseSound or Close destroys it. Sources are limited and counted across all sounds, so a
 * fixture test has to end with that count at zero. Streams are not refilled by themselves here;
 * PumpUntil makes the passes, and a test starves a stream by not calling it. Timing bounds tell a
 * sound that played in full from one that was cut short or resumed. The tests outside the fixture
 * cover a system without a device, the installed service hooks and the published instance.
 */
#include "presentation/SoundSystem.h"

#include "core/Application.h"
#include "presentation/SoundResourceLoaders.h"
#include "presentation/SoundServices.h"

#include "engine/presentation/OggFixture.h"
#include "engine/presentation/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace ZOR
{
namespace
{

using namespace std::chrono_literals;
using test::MakeOgg;
using test::OggSpec;
using test::PumpUntil;

// Runs on OpenAL's null output (ALSOFT_DRIVERS=null), which plays in real
// time without a sound card.
class SoundSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sound thread reads the frame time; as if frames ran at 100 Hz.
        gFrameTime.store(0.01f);
        if (mSystem.Open() != 1)
        {
            // Skipping in SetUp leaves out the test body, but googletest still runs TearDown, so
            // Close must also cope with a system that did not open.
            GTEST_SKIP() << "no audio output (run under ctest, which selects OpenAL's null output)";
        }
    }

    void TearDown() override
    {
        // Sounds that a test left loaded are destroyed here, so the zero below also shows that
        // Close frees the sources they held.
        mSystem.Close();
        EXPECT_EQ(0, ZCSound::SourcesInUse());
        gFrameTime.store(0.0f);
    }

    // The system owns the sound. A test may leave the release to Close in TearDown, but must not
    // use the pointer after either.
    ZCSound* Load(const std::vector<std::byte>& ogg, bool whole)
    {
        return mSystem.LoadSound(ogg.data(), ogg.size(), 0, whole);
    }

    ZCSoundSystem mSystem;
};

TEST_F(SoundSystemTest, SoundsPlayToTheirEndOnceAndStop)
{
    struct Case
    {
        int channels;
        bool whole;
        // Chosen against the 48000-byte decode buffer. At 16 bits and 44100 Hz one buffer lasts
        // about 0.54 s in mono and 0.27 s in stereo, so two last about 1.09 s and 0.54 s. The
        // streamed cases of 1.5 s and 0.8 s run past that.
        double seconds;
    };
    // The streamed ones are longer than their two buffers, so they refill.
    for (const Case& c : {Case{1, true, 0.3}, Case{2, true, 0.3}, Case{1, false, 1.5}, Case{2, false, 0.8}})
    {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, whole " << c.whole);
        const std::vector<std::byte> ogg = MakeOgg({.channels = c.channels, .seconds = c.seconds});
        ZCSound* sound = Load(ogg, c.whole);
        ASSERT_NE(nullptr, sound);
        EXPECT_EQ(c.channels == 1 ? platform::AudioFormat::Mono16 : platform::AudioFormat::Stereo16,
                  sound->Format());
        EXPECT_EQ(44100, sound->Rate());
        // A whole sound keeps no decoded copy of what its device buffer holds; that it still
        // plays its whole length shows the buffer got every sample.
        EXPECT_EQ(c.whole ? std::size_t{0} : std::size_t{48000}, sound->DecodeBufferSize());

        ASSERT_TRUE(sound->Start());
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_EQ(1, ZCSound::SourcesInUse());
        const auto length = std::chrono::milliseconds(static_cast<int>(c.seconds * 1000));
        // The limit lies above the upper bound checked below, so a sound that does not end shows
        // up as a failed check and not as a hang.
        const auto took = PumpUntil(
            mSystem, [sound] { return !sound->IsPlaying(); }, length + 3s);
        EXPECT_FALSE(sound->IsPlaying());
        // It plays its whole length, not just the first buffers.
        EXPECT_GE(took, length - 100ms);
        EXPECT_LT(took, length + 2s);
        // The pass after the end gives the source back.
        PumpUntil(
            mSystem, [sound] { return !sound->HoldsSource(); }, 500ms);
        EXPECT_FALSE(sound->HoldsSource());
        EXPECT_EQ(0, ZCSound::SourcesInUse());
        EXPECT_EQ(1, mSystem.ReleaseSound(sound));
    }
}

TEST_F(SoundSystemTest, SixteenSoundsPlayAndTheSeventeenthWaitsForAFreeSource)
{
    // Three seconds outlast the checks. At 8000 Hz in 16-bit mono they decode to 48000 bytes,
    // which one stream buffer can hold, so the streamed sounds play on although this test makes no
    // refill pass.
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .rate = 8000, .seconds = 3.0});
    for (bool whole : {true, false})
    {
        SCOPED_TRACE(whole);
        std::vector<ZCSound*> sounds;
        // Loads 17 sounds for 16 sources. That works because loading takes no source; starting
        // does.
        for (int i = 0; i < ZCSound::kMaxSources + 1; ++i)
        {
            sounds.push_back(Load(ogg, whole));
            ASSERT_NE(nullptr, sounds.back());
        }
        for (int i = 0; i < ZCSound::kMaxSources; ++i)
        {
            EXPECT_TRUE(sounds[static_cast<std::size_t>(i)]->Start());
        }
        EXPECT_EQ(16, ZCSound::SourcesInUse());
        ZCSound* extra = sounds.back();
        // With all 16 sources busy, both ways of starting fail and must leave the sound without a
        // source and not playing, so that it can be tried again later.
        EXPECT_FALSE(extra->Start());
        EXPECT_FALSE(extra->Play());
        EXPECT_FALSE(extra->HoldsSource());
        EXPECT_FALSE(extra->IsPlaying());
        // Starting one that plays takes no second source.
        EXPECT_TRUE(sounds[3]->Start());
        EXPECT_EQ(16, ZCSound::SourcesInUse());
        for (int i = 0; i < ZCSound::kMaxSources; ++i)
        {
            EXPECT_TRUE(sounds[static_cast<std::size_t>(i)]->IsPlaying()) << i;
        }

        // Stop gives the source back at once, without waiting for an UpdateStreams pass. The extra
        // sound takes it, which brings the count back to 16, and so sounds[5] is refused in its
        // turn.
        sounds[5]->Stop();
        EXPECT_FALSE(sounds[5]->IsPlaying());
        EXPECT_EQ(15, ZCSound::SourcesInUse());
        EXPECT_TRUE(extra->Start());
        EXPECT_TRUE(extra->IsPlaying());
        EXPECT_FALSE(sounds[5]->Start());

        // Releasing a playing sound gives its source back too.
        EXPECT_EQ(1, mSystem.ReleaseSound(sounds[0]));
        EXPECT_EQ(15, ZCSound::SourcesInUse());
        for (ZCSound* sound : sounds)
        {
            // sounds[0] is already destroyed, so its pointer is compared and not followed.
            if (sound != sounds[0])
            {
                mSystem.ReleaseSound(sound);
            }
        }
        // The streamed round needs all 16 sources again, so nothing may be left over from the
        // whole round.
        EXPECT_EQ(0, ZCSound::SourcesInUse());
    }
}

TEST_F(SoundSystemTest, PlayOnAPlayingSoundRestartsItFromTheBeginning)
{
    for (bool whole : {true, false})
    {
        SCOPED_TRACE(whole);
        const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 0.8});
        ZCSound* sound = Load(ogg, whole);
        ASSERT_NE(nullptr, sound);
        ASSERT_TRUE(sound->Play());
        // The condition never holds, so this pumps for the full 500 ms, well into the 800 ms
        // sound.
        PumpUntil(
            mSystem, [] { return false; }, 500ms);
        ASSERT_TRUE(sound->IsPlaying());
        ASSERT_TRUE(sound->Play());
        EXPECT_EQ(1, ZCSound::SourcesInUse());
        // From the restart it lasts its whole length again.
        const auto took = PumpUntil(
            mSystem, [sound] { return !sound->IsPlaying(); }, 3s);
        // Without a restart about 300 ms would be left, so 700 ms can be reached only by playing
        // from the beginning.
        EXPECT_GE(took, 700ms);
        EXPECT_LT(took, 2500ms);
        mSystem.ReleaseSound(sound);
    }
}

TEST_F(SoundSystemTest, StopRewindsSoTheNextStartBeginsAgain)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 1.2});
    ZCSound* sound = Load(ogg, false);
    ASSERT_NE(nullptr, sound);
    ASSERT_TRUE(sound->Start());
    // 700 ms is more than the first two buffers hold (about 540 ms), so by now the decoder has had
    // to refill and stands well past the start.
    PumpUntil(
        mSystem, [] { return false; }, 700ms);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(0, ZCSound::SourcesInUse());
    // A second Stop finds no source and must do nothing.
    sound->Stop();
    ASSERT_TRUE(sound->Start());
    const auto took = PumpUntil(
        mSystem, [sound] { return !sound->IsPlaying(); }, 4s);
    // Had Stop not rewound the decoder, less than the full 1.2 s would be heard after the second
    // Start.
    EXPECT_GE(took, 1100ms);
}

TEST_F(SoundSystemTest, AStreamThatRanDryPlaysOnOnceRefillsResume)
{
    // Two buffers hold about half a second of this sound.
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 1.5});
    ZCSound* sound = Load(ogg, false);
    ASSERT_NE(nullptr, sound);
    ASSERT_TRUE(sound->Start());
    PumpUntil(
        mSystem, [] { return false; }, 100ms);
    // No refill pass for longer than the queued buffers last.
    std::this_thread::sleep_for(800ms);
    // The source has run out of data, so IsPlaying is false, yet the playing flag stays set. That
    // flag separates a starved stream from one that has reached its end, and the later wait for
    // the end therefore asks the flag.
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_TRUE(sound->HasPlayingFlag());
    const auto resumed = PumpUntil(
        mSystem, [sound] { return sound->IsPlaying(); }, 500ms);
    // The first pass should already refill and restart the source, so the wait stays far below its
    // 500 ms limit.
    EXPECT_LT(resumed, 200ms);
    EXPECT_TRUE(sound->IsPlaying());
    // It plays the rest and ends.
    const auto rest = PumpUntil(
        mSystem, [sound] { return !sound->HasPlayingFlag(); }, 4s);
    // About 0.54 s of the 1.5 s was heard before the stream ran dry, which leaves about 0.96 s. A
    // stream that skipped ahead or gave up would fall below 800 ms.
    EXPECT_GE(rest, 800ms);
    EXPECT_FALSE(sound->HoldsSource());
}

TEST_F(SoundSystemTest, DataThatIsNotOggVorbisGivesNoSound)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .seconds = 0.5});
    const std::vector<std::byte> truncated(ogg.begin(), ogg.begin() + 50);
    const std::vector<std::byte> junk(3000, std::byte{0x42});
    for (const auto* bytes : {&truncated, &junk})
    {
        for (bool whole : {true, false})
        {
            // A streamed sound has to fail here as well, at loading, and not later when its first
            // buffers are due.
            EXPECT_EQ(nullptr, mSystem.LoadSound(bytes->data(), bytes->size(), 1, whole));
        }
    }
    EXPECT_EQ(nullptr, mSystem.LoadSound(nullptr, 0, 1, true));
    EXPECT_EQ(0u, mSystem.SoundCount());
}

TEST_F(SoundSystemTest, ReleaseAnswersWhetherTheSoundWasHeld)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .seconds = 0.2});
    ZCSound* sound = Load(ogg, true);
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(1u, mSystem.SoundCount());
    EXPECT_EQ(-1, mSystem.ReleaseSound(nullptr));
    // A real sound on the same device that the system did not make. It lives on the stack, so a
    // ReleaseSound that destroyed whatever it was given would delete an object it does not own.
    ZCSound stranger(&mSystem.Device());
    EXPECT_EQ(-1, mSystem.ReleaseSound(&stranger));
    EXPECT_EQ(1, mSystem.ReleaseSound(sound));
    EXPECT_EQ(0u, mSystem.SoundCount());
}

TEST_F(SoundSystemTest, CloseDestroysPlayingSoundsAndFreesTheirSources)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 2.0});
    for (bool whole : {true, false, true})
    {
        ZCSound* sound = Load(ogg, whole);
        ASSERT_NE(nullptr, sound);
        ASSERT_TRUE(sound->Start());
    }
    EXPECT_EQ(3, ZCSound::SourcesInUse());
    // Covers both kinds of sound while they play. Their pointers are dead after this, and so only
    // the counts are looked at.
    mSystem.Close();
    EXPECT_EQ(0u, mSystem.SoundCount());
    EXPECT_EQ(0, ZCSound::SourcesInUse());
    EXPECT_FALSE(mSystem.HasDevice());
    // A pass that arrives after Close must find nothing to do; TearDown then closes the system a
    // second time.
    mSystem.UpdateStreams();
}

TEST_F(SoundSystemTest, VolumeIsTheSourceGainWhileASourceIsHeld)
{
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .seconds = 1.0});
    ZCSound* sound = Load(ogg, true);
    ASSERT_NE(nullptr, sound);
    // No source is held yet, so there is no gain to set on the device at this point.
    sound->SetVolume(0.5f);
    ASSERT_TRUE(sound->Start());
    sound->SetVolume(0.25f);
    // The volume is not read back; what is checked is that setting it before and during playback
    // raised no device error.
    EXPECT_EQ(0, mSystem.Device().TakeError());
    sound->Stop();
    // Stop gave the source back, so passing the gain on to it now would show up as an error below.
    sound->SetVolume(0.75f);
    EXPECT_EQ(0, mSystem.Device().TakeError());
}

TEST(SoundSystemWithoutDevice, EveryCallIsSilentAndHarmless)
{
    ZCSoundSystem system(platform::CreateNullAudioDevice());
    // Open fails on the null device, but the system stays usable: sounds are still decoded, held
    // and released, and just cannot play.
    EXPECT_EQ(-1, system.Open());
    EXPECT_FALSE(system.HasDevice());
    const std::vector<std::byte> ogg = MakeOgg({.channels = 2, .seconds = 0.2});
    for (bool whole : {true, false})
    {
        ZCSound* sound = system.LoadSound(ogg.data(), ogg.size(), 2, whole);
        ASSERT_NE(nullptr, sound);
        EXPECT_FALSE(sound->CanPlay());
        EXPECT_FALSE(sound->Start());
        EXPECT_FALSE(sound->Play());
        EXPECT_FALSE(sound->IsPlaying());
        sound->SetVolume(0.3f);
        sound->Stop();
        sound->Update();
        system.UpdateStreams();
        EXPECT_EQ(0, ZCSound::SourcesInUse());
        EXPECT_EQ(1, system.ReleaseSound(sound));
    }
    const std::vector<std::byte> junk(100, std::byte{1});
    // Bad data is refused by the decoder, so it gives no sound even where nothing could be played
    // anyway.
    EXPECT_EQ(nullptr, system.LoadSound(junk.data(), junk.size(), 1, true));
    system.Close();
}

TEST(SoundServices, InstallMakesTheSoundSystemTheApplicationsSoundService)
{
    // Texture hooks that only count what reaches them.
    struct Textures : ZIResourceLoaders
    {
        ZS_TEXTURE* LoadTextureFromMemory(const unsigned char*, std::size_t) override
        {
            ++calls;
            return nullptr;
        }
        void ReleaseTexture(ZS_TEXTURE*) override { ++calls; }
        ZS_TEXTURE* GetDefaultTexture() override
        {
            ++calls;
            return nullptr;
        }
        // Answers null, so if the installed hooks passed sounds on to these, the check for a sound
        // further down would fail.
        ZCSound* LoadSound(const unsigned char*, std::size_t, int, int) override { return nullptr; }
        void ReleaseSound(ZCSound*) override {}
        int calls = 0;
    } textures;
    // The hooks are global. The earlier ones are kept and put back at the end, because the new
    // ones refer to the local `textures`.
    ZIResourceLoaders* before = GetResourceLoaders();
    InstallSoundServices(&textures);

    std::unique_ptr<ZISoundService> service = CreateSoundService();
    auto* system = dynamic_cast<ZCSoundSystem*>(service.get());
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(system, ZCSoundSystem::Instance());
    ZIResourceLoaders* hooks = GetResourceLoaders();
    ASSERT_NE(nullptr, dynamic_cast<ZCSoundResourceLoaders*>(hooks));
    hooks->GetDefaultTexture();
    hooks->ReleaseTexture(nullptr);
    // One call each from GetDefaultTexture and ReleaseTexture: the sound hooks wrap the texture
    // hooks and pass texture requests through.
    EXPECT_EQ(2, textures.calls);
    // Sounds made through the hooks belong to the service's system.
    const std::vector<std::byte> ogg = MakeOgg({.channels = 1, .seconds = 0.1});
    // Made before the service is opened: a sound can be loaded without an open device.
    ZCSound* sound = hooks->LoadSound(reinterpret_cast<const unsigned char*>(ogg.data()), ogg.size(), 1, 1);
    ASSERT_NE(nullptr, sound);
    EXPECT_EQ(1u, system->SoundCount());
    // Opening may fail on a machine without audio output, so the device is asked for only on
    // success.
    if (service->Open() == 1)
    {
        EXPECT_TRUE(system->HasDevice());
    }
    service->UpdateStreams();
    hooks->ReleaseSound(sound);
    EXPECT_EQ(0u, system->SoundCount());
    service->Close();

    // An empty factory takes the sound service back out, so that tests run later in this process
    // do not inherit it.
    InstallSoundFactory({});
    SetResourceLoaders(before);
}

TEST(SoundSystemInstance, TheNewestSystemIsPublishedUntilItGoes)
{
    {
        // The constructor publishes the system, without Open, and the destructor withdraws it, so
        // Instance does not point to a destroyed object.
        ZCSoundSystem first(platform::CreateNullAudioDevice());
        EXPECT_EQ(&first, ZCSoundSystem::Instance());
    }
    EXPECT_EQ(nullptr, ZCSoundSystem::Instance());
}

} // namespace
} // namespace ZOR
