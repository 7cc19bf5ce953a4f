#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentgen
{

// Interleaved stereo samples, -1..1.
struct StereoBuffer
{
    int rate = 44100;
    std::vector<float> samples; // left, right, left, right, ...
    std::size_t Frames() const { return samples.size() / 2; }
};

// Encodes as Ogg Vorbis (fixed stream serial, no clock); false on failure.
bool WriteOggVorbis(const std::string& path, const StereoBuffer& sound, std::string& error);

// The sound files the generator writes; music loops are marked.
struct GeneratedSound
{
    std::string file;
    bool musicLoop = false;
};
std::vector<GeneratedSound> GeneratedSounds();

// Synthesises and writes every sound effect and music loop into `folder`;
// `relative` is that folder's path under Resources, for `written`.
bool WriteSounds(const std::string& folder, const std::string& relative, std::vector<std::string>& written,
                 std::string& error);

} // namespace contentgen
