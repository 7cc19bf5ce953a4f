#pragma once

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>

namespace ZOR
{

class ZCResourceRepository;
class ZCSound;

// Where the library gets its sounds from: the resource repository in the
// game; tests hand in their own.
class ZISoundProvider
{
public:
    virtual ~ZISoundProvider() = default;
    // A sound for the resource name, or null when it cannot be loaded.
    // whole: decode it whole at load instead of streaming it.
    virtual ZCSound* AcquireSound(const std::string& path, int bufferCount, bool whole) = 0;
    // Gives back a sound acquired under that name.
    virtual void ReleaseSound(const std::string& path, ZCSound* sound) = 0;
};

// One named sound of "sound.xml". The sound is the provider's, held between
// LoadGroup and UnloadGroup.
struct ZCSoundEntry
{
    std::string name;
    std::string path;
    bool looped = false;
    bool streamed = false;
    int cnt_buffers = 0;
    ZCSound* sound = nullptr;
};

// A group of sounds with one volume; `playing` once its playlist has started.
struct ZCSoundGroup
{
    std::map<std::string, std::unique_ptr<ZCSoundEntry>> entries;
    float volume = 1.0f;
    bool playing = false;
    ZCSoundEntry* current = nullptr;

    ZCSoundEntry* FindEntry(const std::string& name) const;
};

// Named groups of named sounds read from "sound.xml": loads and unloads a
// group's sounds through the provider, keeps one volume per group, plays a
// sound by group and name, and runs the music playlist (the next track of a
// group starts once its current one has stopped, checked at an interval).
// Main thread only.
class ZCSoundLibrary
{
public:
    // Sounds come from the application's resource repository by name.
    ZCSoundLibrary();
    // Sounds come from the repository by resource name; it must outlive the
    // library.
    explicit ZCSoundLibrary(ZCResourceRepository& repository);
    // provider must outlive the library.
    explicit ZCSoundLibrary(ZISoundProvider& provider);
    ~ZCSoundLibrary();
    ZCSoundLibrary(const ZCSoundLibrary&) = delete;
    ZCSoundLibrary& operator=(const ZCSoundLibrary&) = delete;

    // Reads every group and entry under the "sound" element; 1.
    int Load(const pugi::xml_node& sound);
    // 1, or 0 when the group does not exist.
    int LoadGroup(const std::string& group);
    int UnloadGroup(const std::string& group);
    // 1, or -1 when the group does not exist.
    int SetGroupVolume(const std::string& group, float volume);
    // Plays from the beginning: 1, or -1 for an unknown or unloaded sound.
    int Play(const std::string& group, const std::string& name);
    // Plays the group's first track and keeps the group going; 1 or -1.
    int StartPlaylist(const std::string& group, float intervalSeconds);
    // The playlist step, once a frame, with the frame's time in seconds.
    void Update(float frameSeconds);
    // The same with the application's frame time (gFrameTime).
    void Update();

    ZCSoundGroup* FindGroup(const std::string& name) const;
    ZCSoundEntry* FindEntry(const std::string& group, const std::string& name) const;

private:
    void PlayEntry(const ZCSoundGroup& group, ZCSoundEntry& entry);
    void NextTrack(ZCSoundGroup& group);

    std::unique_ptr<ZISoundProvider> mOwnProvider;
    ZISoundProvider& mProvider;
    std::map<std::string, std::unique_ptr<ZCSoundGroup>> mGroups;
    bool mPlaylist = false;
    float mInterval = 1.0f;
    float mElapsed = 0.0f;
};

} // namespace ZOR
