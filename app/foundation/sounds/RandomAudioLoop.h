#pragma once
// Endless background music: a clip drawn at random from a list of names under "Audio/BGM/", played
// to its end, then the next draw (repeats allowed).
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <random>
#include <string>
#include <vector>

class RandomAudioLoop : public platform::Component {
public:
    std::vector<std::string> clips;

    void Start() override;

    static void Describe(platform::TypeBuilder<RandomAudioLoop>& t) { t.Field("clips", &RandomAudioLoop::clips); }

private:
    platform::Routine Loop();
    platform::Handle<platform::AudioSource> source_;
    std::mt19937 random_{std::random_device{}()};
};
