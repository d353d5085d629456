/*
 * Fetches a video's description by id and plays the file link of the chosen rendition through a
 * media player made on first use. LoadVideo sends the request, OnAnswer accepts the answer only if
 * that request is still the current one, and PlayLoaded starts playback if it was wanted.
 * request_, loaded_ and playWhenLoaded_ carry the state between these steps, and a new LoadVideo
 * resets all three.
 */
#include "platform/services/VideoHosting.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/video/MediaPlayer.h"

#include <nlohmann/json.hpp>

namespace platform::services {

std::string HostedVideoDescription::FileLink(const std::string& wanted) const {
    // The match is exact and the first one wins; "360" does not find "360p".
    for (const auto& file : files)
        if (file.quality == wanted) return file.link;
    return {};
}

bool HostedVideoDescription::Parse(const std::string& text, HostedVideoDescription& out, std::string& error) {
    try {
        const auto j = ReadJson(text);
        // Filled aside and moved to out at the end: at() throws on a missing key and get() on a
        // wrong type, and out must not be left half read.
        HostedVideoDescription d;
        d.id = j.at("id").get<std::string>();
        for (const auto& f : j.at("files"))
            d.files.push_back({f.at("quality").get<std::string>(), f.at("link").get<std::string>()});
        out = std::move(d);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::string HostedVideoPlayer::Origin() {
    std::string origin = Settings::GetString("videoHostingOrigin");
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin;
}

std::string HostedVideoPlayer::DescriptionUrl(const std::string& id) {
    return Origin() + "/hosting/videos/" + net::Http::Escape(id);
}

void HostedVideoPlayer::Awake() { serviceReady_ = true; }

void HostedVideoPlayer::DropRequest() {
    // Taken out first: releasing a request in flight aborts it, and its done callback must find it
    // replaced rather than drop the last reference while the release is still running.
    if (auto old = std::move(request_)) old->Release();
}

void HostedVideoPlayer::OnDestroy() { DropRequest(); }

void HostedVideoPlayer::LoadVideo(const std::string& id) {
    DropRequest();
    loaded_.reset();
    // Set anew for each load, so with autoPlay off LoadAndPlay has to come after LoadVideo to
    // start the video being loaded.
    playWhenLoaded_ = autoPlay;
    if (token_.empty()) Log::Warning("Video hosting: no access token is set; the service will refuse the video");
    auto request = net::WebRequest::Get(DescriptionUrl(id));
    request->SetHeader("Accept", "application/json");
    if (!token_.empty()) request->SetHeader("Authorization", "Bearer " + token_);
    // The handle is looked up when the answer comes, so a component destroyed meanwhile is not
    // called.
    Handle<HostedVideoPlayer> self(this);
    request->OnDone([self, id](net::WebRequest& done) {
        if (HostedVideoPlayer* client = self.Get()) client->OnAnswer(done, id);
    });
    request_ = request->Send();
}

void HostedVideoPlayer::OnAnswer(net::WebRequest& done, const std::string& id) {
    if (request_.get() != &done) return; // an answer to a request replaced since
    // Cleared before the outcome is known, so IsLoading() turns false on failures too.
    request_.reset();
    // The URL is logged redacted; the token travels in a header and is never logged.
    const std::string where = net::Http::Redact(done.Url());
    if (!done.Succeeded()) {
        Log::Warning("Video hosting: the description of a video could not be loaded from " + where + " (" +
                     done.Error() + ")");
        return;
    }
    HostedVideoDescription description;
    std::string error;
    if (!HostedVideoDescription::Parse(done.Text(), description, error)) {
        Log::Warning("Video hosting: the answer from " + where + " is not a video description (" + error + ")");
        return;
    }
    // An answer with an empty id takes the one asked for, so CurrentVideoId() still names the
    // video.
    if (description.id.empty()) description.id = id;
    currentId_ = description.id;
    loaded_ = std::move(description);
    if (playWhenLoaded_) PlayLoaded();
}

MediaPlayer* HostedVideoPlayer::Player() {
    if (!player_) {
        Object* holder = Object::Create("Hosted playback", &gameObject());
        MediaPlayer* player = holder->AddComponent<MediaPlayer>();
        // PlayLoaded and Play decide when playback starts, so the player's own autoPlay is turned
        // off.
        player->autoPlay = false;
        player->playing.AddListener([this] { playing.Invoke(); });
        player->paused.AddListener([this] { paused.Invoke(); });
        player_ = player;
    }
    return player_.Get();
}

void HostedVideoPlayer::LoadAndPlay() {
    if (loaded_) PlayLoaded();
    else playWhenLoaded_ = true;
}

void HostedVideoPlayer::PlayLoaded() {
    playWhenLoaded_ = false;
    const std::string link = loaded_ ? loaded_->FileLink(quality) : std::string();
    if (link.empty()) {
        Log::Warning("Video hosting: the video has no " + quality + " file");
        return;
    }
    Player()->Play(link);
}

void HostedVideoPlayer::Play() {
    // An existing player is simply told to play; before there is one, a loaded description starts
    // through PlayLoaded, and with neither the call does nothing.
    if (player_) player_->Play();
    else if (loaded_) PlayLoaded();
}

void HostedVideoPlayer::Pause() {
    if (player_) player_->Pause();
}

} // namespace platform::services
