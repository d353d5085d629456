#pragma once
// Teaches the engine's storage to load our assets: "audioclip" (MP3, OGG or WAV, decoded on the
// loading worker) and "audiomixer" (the JSON format of AudioMixer.h).
namespace platform {
void RegisterAudioLoaders();
}
