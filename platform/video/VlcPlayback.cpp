/*
 * Plays one media item through libVLC and turns its threaded callbacks into state that can be
 * polled. Open builds the media and player, hooks the callbacks and starts the parse; PollParse
 * then fills in the description, while TakeEvents and TakeFrame hand over what the callbacks
 * stored. Events and pictures have a mutex each; the handles and the parse state have none and are
 * changed only by the calling thread. The callbacks hold a raw pointer to Shared, so the player
 * must be stopped before that memory goes.
 */
#include "platform/video/VlcPlayback.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace platform::video {
namespace {

// One libVLC instance serves every player of the process; it is made on first use and kept until
// the process ends (releasing it at exit would unload VLC's plugins under threads that may still
// be winding down, and its start-up cost is paid once).
std::shared_ptr<libvlc_instance_t> Instance(std::string& error) {
    static std::mutex mutex;
    // The shared_ptr is itself allocated with new and not deleted, so no static destructor drops
    // the last reference. A failed start leaves it empty, and the next call tries again.
    static auto* instance = new std::shared_ptr<libvlc_instance_t>();
    std::lock_guard lock(mutex);
    if (*instance) return *instance;
    Runtime* rt = Runtime::CurrentOrNull();
    // Without a runtime the run counts as headless. The first successful start settles this for
    // the process, since later players get the same instance.
    const bool headless = !rt || rt->Options().headless;
    std::vector<const char*> args = {"--no-xlib",
                                     "--quiet",
                                     "--no-video-title-show",
                                     "--no-osd",
                                     "--no-stats",
                                     "--no-spu",
                                     "--no-sub-autodetect-file",
                                     "--no-snapshot-preview",
                                     "--no-metadata-network-access"};
    // Headless runs have no sound card to speak of: VLC decodes the sound and throws it away.
    if (headless) args.push_back("--aout=adummy");
    libvlc_instance_t* raw = libvlc_new(static_cast<int>(args.size()), args.data());
    if (!raw) {
        const char* msg = libvlc_errmsg();
        error = std::string("libVLC could not start") + (msg ? std::string(": ") + msg : "");
        return nullptr;
    }
    instance->reset(raw, libvlc_release);
    return *instance;
}

bool IsUrl(const std::string& location) { return location.find("://") != std::string::npos; }

} // namespace

// State behind one playback, kept on the heap so that its address, which libVLC holds as the
// callbacks' opaque pointer, stays fixed. No code path holds eventMutex and frameMutex together,
// so they have no order to keep.
struct VlcPlayback::Shared {
    std::shared_ptr<libvlc_instance_t> instance;
    libvlc_media_t* media = nullptr;
    libvlc_media_player_t* player = nullptr;
    std::string location;
    bool network = false;
    ParseState parse = ParseState::None;
    MediaInfo info;

    std::mutex eventMutex;
    std::vector<PlaybackEvent> events;

    // Pictures: libVLC writes into a buffer it locked; at display that buffer becomes the ready
    // one. A display of the buffer that is already ready is a repaint (libVLC repaints while paused).
    std::mutex frameMutex;
    unsigned width = 0, height = 0;
    // Three buffers let one stay ready for the reader while libVLC fills another.
    std::array<std::vector<std::uint8_t>, 3> buffers;
    int ready = -1;
    int lastLocked = -1;
    // readySeq goes up with each new picture and takenSeq remembers the last one copied out; when
    // they are equal there is nothing new.
    long readySeq = 0;
    long takenSeq = 0;
    std::atomic<long> delivered{0};

    void Push(PlaybackEvent e) {
        std::lock_guard lock(eventMutex);
        events.push_back(e);
    }

    // The picture size from the media's own description: the size the format callback proposes
    // may carry the decoder's padding.
    bool MediaSize(unsigned& w, unsigned& h) {
        // Uses the first video track with a non-zero size. Without one, w and h keep the values
        // the caller put in, so Format falls back to libVLC's proposal.
        libvlc_media_track_t** tracks = nullptr;
        const unsigned n = libvlc_media_tracks_get(media, &tracks);
        bool found = false;
        for (unsigned i = 0; i < n && !found; ++i) {
            if (tracks[i]->i_type == libvlc_track_video && tracks[i]->video && tracks[i]->video->i_width > 0 &&
                tracks[i]->video->i_height > 0) {
                w = tracks[i]->video->i_width;
                h = tracks[i]->video->i_height;
                found = true;
            }
        }
        if (tracks) libvlc_media_tracks_release(tracks, n);
        return found;
    }

    static unsigned Format(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                           unsigned* lines) {
        // This callback gets the address of the opaque pointer, not the pointer itself, hence the
        // extra dereference.
        auto* self = static_cast<Shared*>(*opaque);
        unsigned w = *width, h = *height;
        self->MediaSize(w, h);
        // The limits keep a damaged description from asking for an empty or huge picture: 8192 x
        // 8192 is 256 MiB per buffer.
        w = std::clamp(w, 1u, 8192u);
        h = std::clamp(h, 1u, 8192u);
        std::memcpy(chroma, "RGBA", 4);
        *width = w;
        *height = h;
        // Four bytes per pixel and no row padding: 1920 x 1080 gives a pitch of 7680 and buffers
        // of 8294400 bytes. TakeFrame's single memcpy relies on the rows being packed.
        pitches[0] = w * 4;
        lines[0] = h;
        std::lock_guard lock(self->frameMutex);
        self->width = w;
        self->height = h;
        // Resized under the lock because TakeFrame may be copying. The indices are cleared with
        // it, since they would name pictures of the old size.
        for (auto& b : self->buffers) b.assign(static_cast<size_t>(w) * h * 4, 0);
        self->ready = -1;
        self->lastLocked = -1;
        return 1;
    }

    // Nothing to free: the buffers belong to Shared and are reused by the next Format.
    static void Cleanup(void*) {}

    static void* Lock(void* opaque, void** planes) {
        auto* self = static_cast<Shared*>(opaque);
        std::lock_guard lock(self->frameMutex);
        // Goes round the buffers but steps over the ready one, because libVLC writes after this
        // mutex is released and the reader may be copying that picture. With lastLocked 2 and
        // ready 0, pick is first 0 and then 1.
        int pick = (self->lastLocked + 1) % 3;
        if (pick == self->ready) pick = (pick + 1) % 3;
        self->lastLocked = pick;
        planes[0] = self->buffers[static_cast<size_t>(pick)].data();
        // The returned value is a token for Display. Adding 1 keeps buffer 0 from looking like a
        // null pointer; Display subtracts it again.
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(pick + 1));
    }

    static void Unlock(void*, void*, void* const*) {}

    static void Display(void* opaque, void* picture) {
        auto* self = static_cast<Shared*>(opaque);
        const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(picture)) - 1;
        if (index < 0 || index > 2) return;
        std::lock_guard lock(self->frameMutex);
        if (index == self->ready) return; // a repaint
        self->ready = index;
        ++self->readySeq;
        ++self->delivered;
    }

    // Runs on a libVLC thread, where calling back into the player can deadlock, so it just queues
    // the event for TakeEvents.
    static void OnEvent(const libvlc_event_t* e, void* opaque) {
        auto* self = static_cast<Shared*>(opaque);
        switch (e->type) {
        case libvlc_MediaPlayerPlaying: self->Push(PlaybackEvent::Playing); break;
        case libvlc_MediaPlayerPaused: self->Push(PlaybackEvent::Paused); break;
        case libvlc_MediaPlayerStopped: self->Push(PlaybackEvent::Stopped); break;
        case libvlc_MediaPlayerEndReached: self->Push(PlaybackEvent::EndReached); break;
        case libvlc_MediaPlayerEncounteredError: self->Push(PlaybackEvent::Error); break;
        default: break;
        }
    }

    // The events are detached first, so the stop below does not queue a Stopped event. The stop
    // then ends the picture callbacks before the player is released. Cleared handles make a second
    // call do nothing.
    void Release() {
        if (player) {
            libvlc_event_manager_t* em = libvlc_media_player_event_manager(player);
            for (auto type : {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused, libvlc_MediaPlayerStopped,
                              libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError})
                libvlc_event_detach(em, type, &Shared::OnEvent, this);
            libvlc_media_player_stop(player);
            libvlc_media_player_release(player);
            player = nullptr;
        }
        if (media) {
            // A parse still running is stopped before the media reference is given up.
            if (parse == ParseState::Pending) libvlc_media_parse_stop(media);
            libvlc_media_release(media);
            media = nullptr;
        }
    }
};

VlcPlayback::VlcPlayback() : shared_(std::make_shared<Shared>()) {}

// Shared has no destructor that frees the libVLC handles, so they are released here.
VlcPlayback::~VlcPlayback() { shared_->Release(); }

// Releases whatever was open before, so one object can play several sources in turn. After a false
// return there is no player and IsOpen is false, though Location already gives the new source.
bool VlcPlayback::Open(const std::string& location, const PlaybackOptions& options, std::string& error) {
    Shared& s = *shared_;
    s.Release();
    s.location = location;
    s.info = MediaInfo{};
    s.parse = ParseState::None;
    s.network = IsUrl(location) && location.rfind("file://", 0) != 0;
    if (location.empty()) {
        error = "no video source is set";
        return false;
    }
    if (!IsUrl(location)) {
        std::error_code ec;
        // libVLC makes a media object without reading the file, so a missing one would show up
        // only later. With the error_code a file system error gives false instead of an exception.
        if (!std::filesystem::is_regular_file(std::filesystem::u8path(location), ec)) {
            error = "file not found: " + location;
            return false;
        }
    }
    s.instance = Instance(error);
    if (!s.instance) return false;
    s.media = IsUrl(location) ? libvlc_media_new_location(s.instance.get(), location.c_str())
                              : libvlc_media_new_path(s.instance.get(), location.c_str());
    if (!s.media) {
        error = "libVLC cannot open " + location;
        return false;
    }
    // Options belong to the media, so they are set before the player is made from it.
    if (!options.audio) libvlc_media_add_option(s.media, ":no-audio");
    if (!options.dropLateFrames) {
        libvlc_media_add_option(s.media, ":no-drop-late-frames");
        libvlc_media_add_option(s.media, ":no-skip-frames");
    }
    s.player = libvlc_media_player_new_from_media(s.media);
    if (!s.player) {
        error = "libVLC cannot make a player for " + location;
        s.Release();
        return false;
    }
    libvlc_video_set_callbacks(s.player, &Shared::Lock, &Shared::Unlock, &Shared::Display, &s);
    libvlc_video_set_format_callbacks(s.player, &Shared::Format, &Shared::Cleanup);
    libvlc_event_manager_t* em = libvlc_media_player_event_manager(s.player);
    for (auto type : {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused, libvlc_MediaPlayerStopped,
                      libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError})
        libvlc_event_attach(em, type, &Shared::OnEvent, &s);
    const auto flags = s.network ? libvlc_media_parse_network : libvlc_media_parse_local;
    // The parse runs in the background, limited to 10 seconds for a network source and 4 for a
    // local one. If it cannot start, Open still returns true and PollParse reports Failed.
    if (libvlc_media_parse_with_options(s.media, flags, s.network ? 10000 : 4000) == 0) s.parse = ParseState::Pending;
    else s.parse = ParseState::Failed;
    return true;
}

bool VlcPlayback::IsOpen() const { return shared_->player != nullptr; }
const std::string& VlcPlayback::Location() const { return shared_->location; }

ParseState VlcPlayback::PollParse() {
    Shared& s = *shared_;
    // A final state is returned as it is, so the description is filled in once per Open. While
    // libVLC is still reading, the switch changes nothing and Pending is returned.
    if (s.parse != ParseState::Pending || !s.media) return s.parse;
    switch (libvlc_media_get_parsed_status(s.media)) {
    case libvlc_media_parsed_status_done: {
        libvlc_media_track_t** tracks = nullptr;
        const unsigned n = libvlc_media_tracks_get(s.media, &tracks);
        for (unsigned i = 0; i < n; ++i) {
            const libvlc_media_track_t* t = tracks[i];
            if (t->i_type == libvlc_track_video && t->video && !s.info.hasVideo) {
                s.info.hasVideo = true;
                s.info.width = static_cast<int>(t->video->i_width);
                s.info.height = static_cast<int>(t->video->i_height);
                // The rate is a fraction: 30000/1001 gives about 29.97. A zero denominator leaves
                // frameRate at 0.
                if (t->video->i_frame_rate_den > 0)
                    s.info.frameRate = static_cast<double>(t->video->i_frame_rate_num) / t->video->i_frame_rate_den;
            } else if (t->i_type == libvlc_track_audio) {
                s.info.hasAudio = true;
            }
        }
        if (tracks) libvlc_media_tracks_release(tracks, n);
        const libvlc_time_t ms = libvlc_media_get_duration(s.media);
        // Milliseconds become seconds, so 12500 gives 12.5; an unknown duration, reported as a
        // negative value, becomes 0.
        s.info.length = ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0;
        // A file that was read but holds neither picture nor sound counts as failed.
        s.parse = (s.info.hasVideo || s.info.hasAudio) ? ParseState::Done : ParseState::Failed;
        break;
    }
    case libvlc_media_parsed_status_failed:
    case libvlc_media_parsed_status_timeout: s.parse = ParseState::Failed; break;
    case libvlc_media_parsed_status_skipped:
        // Nothing was read (a network source VLC would not probe): it is found out by playing.
        s.parse = ParseState::Done;
        break;
    default: break;
    }
    return s.parse;
}

const MediaInfo& VlcPlayback::Info() const { return shared_->info; }

// Starting is asynchronous: the outcome arrives later as a Playing or Error event.
void VlcPlayback::Play() {
    if (shared_->player) libvlc_media_player_play(shared_->player);
}
void VlcPlayback::SetPause(bool paused) {
    if (shared_->player) libvlc_media_player_set_pause(shared_->player, paused ? 1 : 0);
}
void VlcPlayback::Stop() {
    if (shared_->player) libvlc_media_player_stop(shared_->player);
}
void VlcPlayback::SetTime(double seconds) {
    if (shared_->player) libvlc_media_player_set_time(shared_->player, static_cast<libvlc_time_t>(seconds * 1000.0));
}
void VlcPlayback::SetPosition(float fraction) {
    if (shared_->player) libvlc_media_player_set_position(shared_->player, std::clamp(fraction, 0.0f, 1.0f));
}
void VlcPlayback::SetRate(float rate) {
    // A rate of zero or below is dropped and the former rate stays.
    if (shared_->player && rate > 0) libvlc_media_player_set_rate(shared_->player, rate);
}
void VlcPlayback::SetMute(bool mute) {
    if (shared_->player) libvlc_audio_set_mute(shared_->player, mute ? 1 : 0);
}
void VlcPlayback::SetVolume(float volume) {
    // libVLC takes percent: 0.5 becomes 50, and the clamp keeps it from amplifying above 100.
    if (shared_->player)
        libvlc_audio_set_volume(shared_->player, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * 100));
}

double VlcPlayback::Time() const {
    if (!shared_->player) return 0;
    const libvlc_time_t ms = libvlc_media_player_get_time(shared_->player);
    // libVLC answers -1 when it has no time to give; callers see 0.
    return ms > 0 ? static_cast<double>(ms) / 1000.0 : 0.0;
}

float VlcPlayback::Position() const {
    if (!shared_->player) return 0;
    return std::clamp(libvlc_media_player_get_position(shared_->player), 0.0f, 1.0f);
}

bool VlcPlayback::IsPlayingNow() const { return shared_->player && libvlc_media_player_is_playing(shared_->player); }

// Swapping the queue out keeps the lock short and lets the caller handle events without holding
// it. Each event is handed out once, in arrival order.
std::vector<PlaybackEvent> VlcPlayback::TakeEvents() {
    std::lock_guard lock(shared_->eventMutex);
    std::vector<PlaybackEvent> out;
    out.swap(shared_->events);
    return out;
}

bool VlcPlayback::TakeFrame(Image& into) {
    Shared& s = *shared_;
    // Held for the whole copy, so Format cannot resize the buffer and Lock cannot choose another
    // one from a changing ready index.
    std::lock_guard lock(s.frameMutex);
    // The first test is needed after a format change, which clears ready while the two counts may
    // still differ.
    if (s.ready < 0 || s.readySeq == s.takenSeq) return false;
    s.takenSeq = s.readySeq;
    const auto& src = s.buffers[static_cast<size_t>(s.ready)];
    if (into.width != static_cast<int>(s.width) || into.height != static_cast<int>(s.height))
        into = Image(static_cast<int>(s.width), static_cast<int>(s.height));
    std::memcpy(into.rgba.data(), src.data(), std::min(src.size(), into.rgba.size()));
    // The decoder leaves the fourth byte undefined for pictures without alpha.
    for (size_t i = 3; i < into.rgba.size(); i += 4) into.rgba[i] = 255;
    return true;
}

long VlcPlayback::PicturesDelivered() const { return shared_->delivered.load(); }

} // namespace platform::video
