#pragma once
// The song player's controller: the song's stored video and its music and voice tracks, handed over
// by the song loader. Playback belongs to the song player.
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>

namespace Velmoro::Engine::Contents::Song {

class VideoController : public platform::Component {
public:
    std::string VideoPath;
    std::shared_ptr<platform::AudioClip> Music;
    std::shared_ptr<platform::AudioClip> VO;

    void Init(const std::string& videoPath, std::shared_ptr<platform::AudioClip> music,
              std::shared_ptr<platform::AudioClip> vo) {
        VideoPath = videoPath;
        Music = std::move(music);
        VO = std::move(vo);
    }

    static void Describe(platform::TypeBuilder<VideoController>&) {}
};

} // namespace Velmoro::Engine::Contents::Song
