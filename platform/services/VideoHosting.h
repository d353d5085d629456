#pragma once
// The video-hosting service's client: resolves a video id (the catalogue's text, sent as one
// percent-encoded path segment) to the description of that video, whose file links by rendition
// ("360p") a media player can play. It also plays a video by itself, through a media player of its
// own on its object. The access token is sent as a bearer header and never logged; it is set by
// whoever owns the client (from the build's settings), the client keeps no default.
//
// Protocol: GET <videoHostingOrigin>/hosting/videos/<escaped id> with "Authorization: Bearer
// <token>" answers {"id": "...", "files": [{"quality": "360p", "link": "http..."}, ...]}.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MediaPlayer;
namespace net {
class WebRequest;
}
} // namespace platform

namespace platform::services {

struct HostedVideoFile {
    std::string quality; // "360p"
    std::string link;
};

struct HostedVideoDescription {
    std::string id;
    std::vector<HostedVideoFile> files;
    // The link of a rendition, empty when the video has none.
    std::string FileLink(const std::string& quality) const;
    // Reads the service's answer; false when it is not a description.
    static bool Parse(const std::string& text, HostedVideoDescription& out, std::string& error);
};

class HostedVideoPlayer : public Component {
public:
    // Plays a loaded video by itself as soon as its description arrives.
    bool autoPlay = true;
    // The rendition played by itself.
    std::string quality = "360p";
    Event<> playing;
    Event<> paused;

    const std::string& AccessToken() const { return token_; }
    void SetAccessToken(std::string token) { token_ = std::move(token); }

    // The service part exists once the component woke.
    bool HasService() const { return serviceReady_; }
    // The id of the video whose description was loaded last (empty before).
    const std::string& CurrentVideoId() const { return currentId_; }
    // Asks for a video's description; the previous one is dropped at once.
    void LoadVideo(const std::string& id);
    // The description of the video asked for last, once it has arrived.
    const std::optional<HostedVideoDescription>& LoadedVideo() const { return loaded_; }
    bool IsLoading() const { return request_ != nullptr; }
    // Plays the loaded video (or the one being loaded, once it arrives) by itself.
    void LoadAndPlay();
    void Play();
    void Pause();

    // The service's origin (the setting videoHostingOrigin) and a video's description URL.
    static std::string Origin();
    static std::string DescriptionUrl(const std::string& id);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<HostedVideoPlayer>& t) {
        t.Field("autoPlay", &HostedVideoPlayer::autoPlay)
            .Field("quality", &HostedVideoPlayer::quality)
            .Field("playing", &HostedVideoPlayer::playing)
            .Field("paused", &HostedVideoPlayer::paused)
            .Method("Play", &HostedVideoPlayer::Play)
            .Method("Pause", &HostedVideoPlayer::Pause);
    }

private:
    void OnAnswer(net::WebRequest& request, const std::string& id);
    void DropRequest();
    MediaPlayer* Player();
    void PlayLoaded();

    std::string token_;
    bool serviceReady_ = false;
    std::string currentId_;
    std::optional<HostedVideoDescription> loaded_;
    std::shared_ptr<net::WebRequest> request_;
    bool playWhenLoaded_ = false;
    Handle<MediaPlayer> player_;
};

} // namespace platform::services
