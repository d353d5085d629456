#pragma once
// The demo songs and streamed videos. A song is SongSeconds long in all three of its parts: its
// music track (a tune with a bass line, from the generator), its voice track (the song's words
// spoken by espeak-ng, then silence) and its video (pictures of the song, with the music), so the
// tracks follow the video one to one. A streamed video is a clip of the same length for the
// hosting stand-in, "hosting/files/<hosting id>_360p.mp4": big simple pictures (a sun, a house, a
// tree, a fish) over a tune. Everything comes from fixed seeds; ffmpeg writes bit-exact files.
#include "platform/core/Image.h"

#include <string>
#include <vector>

namespace democontent {

inline constexpr double SongSeconds = 4.0;

// The music track.
platform::AudioData SongMusic(unsigned seed);
// The voice track: `spoken` (any rate and channel count) at the start of SongSeconds of silence,
// mono at the music's rate; cut at SongSeconds when longer.
platform::AudioData SongVoice(const platform::AudioData& spoken);
// Pictures of a song or a streamed video, one for each half second of SongSeconds.
std::vector<platform::Image> SongPictures(unsigned seed, int width, int height);
// An MP4 of the pictures (half a second each) with the sound, written by ffmpeg to path. workDir
// holds the encoder's input files.
bool WriteSongClip(const std::string& workDir, const std::vector<platform::Image>& pictures,
                   const platform::AudioData& sound, const std::string& path, std::string* error);
// The hosting stand-in's file of a streamed video, relative to the demo tree.
std::string StreamClipPath(const std::string& hostingId);

} // namespace democontent
