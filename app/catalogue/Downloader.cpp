/*
 * Fetches catalogue texts, pictures, sounds, videos and content archives over HTTP and keeps
 * copies under the data folder, in routines that yield while a transfer, a decode or an archive
 * check runs. Catalogue texts come from the server first and from the saved copy when the probe
 * fails; pictures and sounds are read from the stored file first and downloaded when it is missing
 * or unreadable. Videos and archives publish their running request in sharedRequest_, through
 * which DownloadQueueManager reads progress and aborts. Text saves run on threads of their own,
 * ordered per name, and replace the old copy only once a SaveTicket is accepted. Paths come from
 * helpers that create the folder and run Init when the data path is still empty.
 */
#include "app/catalogue/Downloader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/base/Optimizer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/render/PictureDecode.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using platform::net::Http;
using platform::net::WebRequest;
using platform::storage::Files;

namespace {

// UTF-8 to UTF-16 code units; a malformed sequence stands for U+FFFD, as a decoder would give.
std::u16string ToUtf16(std::string_view s) {
    // A malformed byte yields one U+FFFD and moves on by a single byte, so decoding resumes at the
    // next possible start. "é" (C3 A9) gives (0x03 << 6) | 0x29 = 0xE9, one unit.
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            size_t need = 0;
            char32_t min = 0;
            // The lead byte tells how many continuation bytes follow and the smallest code point
            // that needs that length; a smaller result is an overlong form and is refused below. A
            // stray continuation byte matches no branch, so need stays 0 and it counts as
            // malformed.
            if ((c & 0xE0) == 0xC0) {
                need = 1;
                cp = c & 0x1F;
                min = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                need = 2;
                cp = c & 0x0F;
                min = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                need = 3;
                cp = c & 0x07;
                min = 0x10000;
            }
            // The last continuation byte, at i + need, must lie inside the text; a sequence cut
            // off by the end is malformed.
            bool ok = need > 0 && i + need < s.size();
            for (size_t k = 1; ok && k <= need; ++k) {
                const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (ok) len = need + 1;
            else cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// A store path as a file:// URL; each segment is percent-encoded, so spaces or "#" in the data
// folder's path stay part of the path.
std::string FileUrl(const std::string& path) {
    std::string url = "file://";
    size_t i = 0;
    // The test is <= so that a path ending in "/" still gets its empty last segment and then
    // leaves through the break.
    while (i <= path.size()) {
        const size_t slash = path.find('/', i);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        url += Http::Escape(path.substr(i, end - i));
        if (slash == std::string::npos) break;
        url += '/';
        i = slash + 1;
    }
    return url;
}

// Asking for a path creates its folder, so a caller can write there at once. Init sets
// persistentDataPath before it sweeps, so this lazy call does not come back here in a loop.
std::string Folder(const std::string& relative) {
    if (Downloader::persistentDataPath.empty()) Downloader::Init();
    const std::string folder = Downloader::persistentDataPath + relative;
    Files::CreateFolders(folder);
    return folder;
}

std::string JsonPath(const std::string& name) { return Folder("/Data/") + name + ".json"; }

// The URL's extension: from the file name's last "." on ("" when it has none).
std::string_view ExtensionOf(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view fileName = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    return (dot == std::string_view::npos || dot + 1 == fileName.size()) ? std::string_view() : fileName.substr(dot);
}

// The saves in flight. Saves of one name are served in the order they were asked for, one at a time,
// so the copy always holds one whole text: the last one accepted.
struct SaveQueue {
    std::mutex mutex;
    std::condition_variable turn;
    struct Order {
        // next is the number the following save will draw and serving the one allowed to run; they
        // are equal when no save of that name is pending. Both are guarded by the queue's mutex.
        std::uint64_t next = 0;
        std::uint64_t serving = 0;
    };
    std::map<std::string, Order> order;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> workers; // last: joined first when the queue goes at exit

    ~SaveQueue() { JoinAll(); }
    // The list is swapped out under the lock and joined outside it, because a worker needs the
    // same mutex to finish; joining while holding it would deadlock.
    void JoinAll() {
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex);
            all.swap(workers);
        }
        for (auto& w : all)
            if (w.thread.joinable()) w.thread.join();
    }
    // Joins just the workers that have set done, which is their last step, so the caller hardly
    // waits. Saves still running or awaiting a verdict stay in the list.
    void JoinFinished() {
        std::vector<Worker> finished;
        {
            std::lock_guard lock(mutex);
            for (auto it = workers.begin(); it != workers.end();) {
                if (it->done->load()) {
                    finished.push_back(std::move(*it));
                    it = workers.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& w : finished) w.thread.join();
    }
};

// Built on first use and destroyed at exit, where the destructor waits for the remaining saves.
SaveQueue& Saves() {
    static SaveQueue queue;
    return queue;
}

} // namespace

// The verdict shared by a ticket and the thread that stages its text. It starts empty and is set
// once: the thread blocks in Wait until some holder decides.
struct Downloader::SaveTicket::State {
    std::mutex mutex;
    std::condition_variable decided;
    std::optional<bool> verdict;
    void Decide(bool accept) {
        {
            std::lock_guard lock(mutex);
            // The first verdict stands. TicketOwner's destructor calls Decide(false) even after an
            // Accept, and this test is what keeps that from undoing it.
            if (verdict) return;
            verdict = accept;
        }
        decided.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        // The predicate also covers a verdict given before the thread got here, when no further
        // notification would come.
        decided.wait(lock, [this] { return verdict.has_value(); });
        return *verdict;
    }
};

namespace {
// What a ticket holds: when the last copy goes undecided, the text is discarded.
struct TicketOwner {
    std::shared_ptr<Downloader::SaveTicket::State> state;
    TicketOwner() : state(std::make_shared<Downloader::SaveTicket::State>()) {}
    TicketOwner(const TicketOwner&) = delete;
    TicketOwner& operator=(const TicketOwner&) = delete;
    ~TicketOwner() { state->Decide(false); }
};
} // namespace

// Two running hashes take the even and the odd code units and are combined at the end, with
// unsigned arithmetic so that overflow wraps. For "a", h1 is (5381 * 33) ^ 97 = 177604 and h2
// stays 5381, giving 372029373. Stored file names contain this value, so a changed result would
// leave the files already on disk unfound.
std::int32_t Downloader::StringHash32(std::u16string_view text) {
    std::uint32_t h1 = 5381, h2 = 5381;
    // A NUL unit ends the text, so whatever follows it does not affect the hash.
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        std::uint32_t& h = (i % 2 == 0) ? h1 : h2;
        h = (h * 33u) ^ static_cast<std::uint32_t>(text[i]);
    }
    // The cast can give a negative number, so a stored file's name may begin with "-".
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// The hash runs over UTF-16 units, not bytes, so text outside ASCII has to be converted first to
// give the same value as the other overload.
std::int32_t Downloader::StringHash32(std::string_view utf8) {
    return StringHash32(std::u16string_view(ToUtf16(utf8)));
}

// The hash covers the whole URL, which keeps files of the same name from different folders apart.
// The extension is written again after the full name: "dir/b.png" gives the hash, then
// "_b.png.png".
std::string Downloader::FileNameFromURL(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view fileName = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    // A name that ends in "." has no extension.
    const std::string_view extension =
        (dot == std::string_view::npos || dot + 1 == fileName.size()) ? std::string_view() : fileName.substr(dot);
    return std::to_string(StringHash32(url)) + "_" + std::string(fileName) + std::string(extension);
}

void Downloader::SaveTicket::Accept() const {
    // A default ticket has no state, as for a text read from the saved copy, and then both calls
    // do nothing.
    if (state_) state_->Decide(true);
}
void Downloader::SaveTicket::Reject() const {
    if (state_) state_->Decide(false);
}

void Downloader::Init() {
    // The path must be set before the sweep, which returns at once while it is empty.
    persistentDataPath = platform::storage::Folders::DataDir();
    RemoveStaleStagedFiles();
}

namespace {
// A StagedFile's temporary name: "." + the target's name + ".part-" + 16 hex digits.
bool IsStagedName(const std::string& name) {
    // The last ".part-" is taken, so a target whose own name contains that text still matches. In
    // ".a.json.part-0123456789abcdef" it is found at 7 and the digits start at 13; a position
    // below 2 would leave no target name after the dot.
    const size_t at = name.rfind(".part-");
    if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2) return false;
    const std::string suffix = name.substr(at + 6);
    if (suffix.size() != 16) return false;
    for (const char c : suffix)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

// Returns how many files were deleted, and 0 as well when the sweep is put off. It runs only with
// no save and no transfer in progress, because their temporary files carry the same names as
// leftovers.
int Downloader::RemoveStaleStagedFiles() {
    namespace fs = std::filesystem;
    if (persistentDataPath.empty()) return 0;
    {
        SaveQueue& queue = Saves();
        queue.JoinFinished();
        std::lock_guard lock(queue.mutex);
        // A worker left after JoinFinished may be staging a text right now, so nothing may be
        // deleted.
        if (!queue.workers.empty()) return 0;
    }
    if (Http::ActiveTransfers() > 0) return 0;
    int removed = 0;
    const auto sweep = [&removed](const fs::path& folder, bool archives) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return;
        // Matches are collected first and deleted after the walk, so the folder tree does not
        // change under the iterator. An error ends the walk, and what was found until then is
        // still removed.
        std::vector<fs::path> stale;
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            if (IsStagedName(name) || (archives && name == "assets.download")) stale.push_back(it->path());
        }
        for (const auto& path : stale)
            if (Files::Delete(path.string())) ++removed;
    };
    const fs::path root(persistentDataPath);
    for (const char* folder : {"Data", "Images", "Audio", "Songs"}) sweep(root / folder, false);
    // Only here does "assets.download" count as a leftover: it is the arriving name that
    // DownloadAssetBundle builds from AssetBundlePath. Renaming it there means changing the test
    // above too.
    sweep(root / "AssetsBundle", true);
    if (removed > 0)
        platform::Log::Info("Removed " + std::to_string(removed) + " half-written file(s) left by an earlier run");
    return removed;
}

// A setting of zero or less still gives the probe a tenth of a second.
double Downloader::ProbeSeconds() { return std::max(0.1, platform::Settings::GetNumber("connectionProbeSeconds", 3)); }

std::uint64_t Downloader::MaxBytes(AnswerKind kind) {
    constexpr double MiB = 1024.0 * 1024.0;
    const auto setting = [](const char* key, double fallback) {
        // Settings are in bytes, so the catalogue's default is 16777216. Negative values are
        // raised to 0 before the cast, because converting a negative double to an unsigned type is
        // undefined.
        return static_cast<std::uint64_t>(std::max(0.0, platform::Settings::GetNumber(key, fallback)));
    };
    switch (kind) {
    case AnswerKind::Catalogue: return setting("maxCatalogueBytes", 16 * MiB);
    case AnswerKind::Picture: return setting("maxPictureBytes", 8 * MiB);
    case AnswerKind::Audio: return setting("maxAudioBytes", 32 * MiB);
    case AnswerKind::Archive: return setting("maxArchiveBytes", 1024 * MiB);
    case AnswerKind::Video: return setting("maxVideoBytes", 2048 * MiB);
    }
    return 0;
}

double Downloader::LargeTransferDeadlineSeconds() {
    return std::max(0.0, platform::Settings::GetNumber("largeTransferDeadlineSeconds", 1800));
}

std::string Downloader::ImagePath(std::string_view url) {
    // FileNameFromURL already repeats the extension and this adds it once more, so "dir/b.png"
    // ends in "_b.png.png.png". Readers and writers both go through this function and therefore
    // agree.
    return Folder("/Images/") + FileNameFromURL(url) + std::string(ExtensionOf(url));
}
std::string Downloader::AudioPath(std::string_view url) {
    return Folder("/Audio/") + FileNameFromURL(url) + std::string(ExtensionOf(url));
}
std::string Downloader::SongVideoPath(std::string_view url) { return Folder("/Songs/") + FileNameFromURL(url); }
// A video stored under an ID has neither hash nor extension; IsVideoCachedByID and DownloadVideo
// must be given the same ID to meet at one file.
std::string Downloader::SongVideoPathByID(std::string_view id) { return Folder("/Songs/") + std::string(id); }
std::string Downloader::AssetBundlePath(const Velmoro::Engine::Ver_2::Content& content) {
    // Each content has a folder of its own named by its ID, holding "assets" and, during a
    // download, the arriving file beside it. Even a mere query for the path creates that folder.
    return Folder("/AssetsBundle/" + content.ID_string() + "/") + "assets";
}
bool Downloader::IsVideoCachedByID(std::string_view id) { return Files::IsFile(SongVideoPathByID(id)); }
std::string Downloader::AssetBundleVersionKey(const Velmoro::Engine::Ver_2::Content& content) {
    return "Content_Version_AssetBundle_::" + content.ID_string();
}

platform::Routine Downloader::Await(std::shared_ptr<WebRequest> request) {
    // Callers may have sent the request already, as the video and archive downloads do to publish
    // a running transfer.
    request->Send(); // sending twice does nothing
    while (!request->IsDone()) {
        // Transfers are pumped on each pass, and the second test ends the wait at once when this
        // pump finished the request, without giving up another turn. The routine's own reference
        // keeps the request alive meanwhile.
        Http::Pump();
        if (request->IsDone()) break;
        co_yield nullptr;
    }
}

// True means the caller must stop: the error is logged, the request released and onFailure called.
// On success nothing is released, so the caller still has to take the body and release the request
// itself.
bool Downloader::Failed(WebRequest& request, const std::string& logLine, const Failure& onFailure) {
    if (request.Succeeded()) return false;
    platform::Log::Error(logLine + request.Error());
    request.Release();
    if (onFailure) onFailure();
    return true;
}

// ---- catalogue texts ----

platform::Routine Downloader::CheckConnection(std::function<void(bool)> callback) {
    // The reason is dropped here; DownloadJson uses Probe directly because it logs the reason with
    // the saved copy.
    platform::Routine probe = Probe([callback](bool ok, const std::string&) {
        if (callback) callback(ok);
    });
    co_yield std::move(probe);
}

namespace {
std::string Seconds(double seconds) {
    char text[32];
    // "%g" drops trailing zeros, so 3 is logged as "3" and 0.5 as "0.5".
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Why a request failed, in a few words for a log line.
std::string FailureReason(const WebRequest& request) {
    if (request.IsHttpError()) return "server error " + std::to_string(request.StatusCode());
    return request.Error();
}
} // namespace

platform::Routine Downloader::Probe(std::function<void(bool, const std::string&)> callback) {
    // An offline device is answered without a request, so the start-up does not wait for the
    // time-out. The callback gets its answer on this path too.
    if (!Http::IsNetworkReachable()) {
        platform::Log::Warning("The content server is unreachable: offline");
        if (callback) callback(false, "offline");
        co_return;
    }
    // The whole collections file, never the debug one, and no cache-buster. A short time-out of its
    // own: a slow server should cost the start-up a few seconds, not the full transfer deadline.
    auto request =
        WebRequest::Get(Velmoro::Engine::Repository::ContentRepository::ContentJsonAPI() + "Collections.json");
    const double seconds = ProbeSeconds();
    // The same number limits the time-outs and the whole transfer, so a server that trickles bytes
    // cannot stretch the probe past it.
    request->SetTimeouts(seconds, seconds).SetDeadline(seconds).SetMaxBytes(MaxBytes(AnswerKind::Catalogue));
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    // The result and its reason are read before Release, and the callback comes last, when the
    // request is no longer needed.
    const bool ok = request->Succeeded();
    std::string reason;
    if (!ok) {
        reason = request->IsTimedOut() ? "timed out after " + Seconds(seconds) + " s" : FailureReason(*request);
        platform::Log::Warning("The content server is unreachable: " + reason);
    }
    request->Release();
    if (callback) callback(ok, reason);
}

platform::Routine Downloader::DownloadJson(std::string url, std::string name, JsonSuccess onSuccess,
                                           Failure onFailure) {
    // The probe's callback writes to these locals by reference; they live in this routine's frame,
    // which waits until the probe has ended.
    bool connected = false;
    std::string reason;
    // Routines with callbacks are made as named values before they are yielded: g++ 12 destroys
    // temporaries of a co_yield expression twice.
    platform::Routine probe = Probe([&connected, &reason](bool answer, const std::string& why) {
        connected = answer;
        reason = why;
    });
    co_yield std::move(probe);
    if (!connected) {
        // Say which copy the catalogue comes from, so a server in trouble is visible in the log.
        JsonSuccess announced = [name, reason, onSuccess](std::string text, SaveTicket ticket) {
            platform::Log::Info("Using the saved copy of " + name + " (" + reason + ")");
            if (onSuccess) onSuccess(std::move(text), std::move(ticket));
        };
        platform::Routine saved = _LoadJson(name, std::move(announced), std::move(onFailure));
        co_yield std::move(saved);
        co_return;
    }
    // With a reachable server but no URL the routine ends without calling either callback.
    if (url.empty()) co_return;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The seconds since the epoch make the address differ from one second to the next, so a cache
    // in between does not answer with an old text. The URL must not have a query already, since
    // "?" is appended.
    auto request = WebRequest::Get(url + "?Cahce=" + std::to_string(seconds));
    request->SetMaxBytes(MaxBytes(AnswerKind::Catalogue));
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    // A download that fails after a good probe goes to onFailure; the saved copy is read only when
    // the probe itself failed.
    if (Failed(*request, url + "WWW download had an error:", onFailure)) co_return;
    std::string text = request->Text();
    request->Release();
    // The save stages the text now, in parallel with the caller's parse, and replaces the saved
    // copy only when the caller accepts it.
    auto owner = std::make_shared<TicketOwner>();
    StartSave(name, text, owner->state);
    // The ticket points at the state but shares ownership of the TicketOwner. The save thread
    // holds the bare state, so it does not keep the owner alive, and the last ticket copy to go
    // triggers the discard.
    SaveTicket ticket(std::shared_ptr<SaveTicket::State>(owner, owner->state.get()));
    // Without this the routine's own reference would put off the discard until its frame is gone,
    // even if the callback had dropped the ticket.
    owner.reset();
    if (onSuccess) onSuccess(std::move(text), std::move(ticket));
}

platform::Routine Downloader::_LoadJson(std::string name, JsonSuccess onSuccess, Failure onFailure) {
    auto request = WebRequest::Get(FileUrl(JsonPath(name)));
    request->SetMaxBytes(MaxBytes(AnswerKind::Catalogue));
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    if (Failed(*request, "Local JSON Load had an error:", onFailure)) co_return;
    std::string text = request->Text();
    request->Release();
    // The text came from the saved copy, so it goes out with an empty ticket and no save is
    // started.
    if (onSuccess) onSuccess(std::move(text), SaveTicket());
}

void Downloader::SaveJson(const std::string& name, const std::string& text) {
    auto state = std::make_shared<SaveTicket::State>();
    // Deciding beforehand lets the thread commit as soon as the text is staged, with no ticket for
    // anyone to hold.
    state->Decide(true);
    StartSave(name, text, std::move(state));
}

void Downloader::StartSave(const std::string& name, const std::string& text,
                           std::shared_ptr<SaveTicket::State> verdict) {
    SaveQueue& queue = Saves();
    queue.JoinFinished();
    const std::string path = JsonPath(name); // the folder is made here, on the main thread
    std::uint64_t ticket = 0;
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The lock is taken only after JoinFinished and JsonPath, since both may lock this mutex
    // themselves: JsonPath can lead through Init to the sweep. Taking it earlier would deadlock.
    std::lock_guard lock(queue.mutex);
    // Numbers are drawn under the lock in calling order. The first save of a name draws 0, which
    // is already being served, and a second one draws 1 and waits until the first has ended.
    ticket = queue.order[name].next++;
    // The thread has its own copies of the name, path and text, so the caller may move or drop its
    // text at once. Until the verdict falls, later saves of the same name wait behind this one, so
    // a ticket should not be held longer than needed.
    queue.workers.push_back({std::thread([&queue, name, path, text, verdict, ticket, done] {
                                 {
                                     // The lock covers only the wait for the turn, so saves of
                                     // different names write side by side.
                                     std::unique_lock wait(queue.mutex);
                                     queue.turn.wait(wait, [&] { return queue.order[name].serving == ticket; });
                                 }
                                 platform::storage::StagedFile file;
                                 std::string error;
                                 bool written = file.Open(path, &error) && file.Write(text.data(), text.size());
                                 // The verdict is awaited even when writing failed, so a failure
                                 // is logged only for a text that was accepted.
                                 if (verdict->Wait()) {
                                     if (!written || !file.Commit(&error))
                                         platform::Log::Error("Could not save " + path + ": " + error);
                                 } else {
                                     file.Discard();
                                 }
                                 {
                                     std::lock_guard next(queue.mutex);
                                     // The turn passes on after a commit, a failure or a discard
                                     // alike; if one outcome left it out, later saves of the name
                                     // would wait forever.
                                     ++queue.order[name].serving;
                                 }
                                 // All waiters are woken because each one waits for its own name
                                 // and number, and a single wake-up could reach the wrong thread.
                                 queue.turn.notify_all();
                                 done->store(true);
                             }),
                             done});
}

// Blocks until the pending saves have ended, including those without a verdict. A caller that
// still holds an undecided ticket would wait for itself.
void Downloader::WaitForSaves() { Saves().JoinAll(); }

// ---- textures and sprites ----

void Downloader::Touch(const std::string& url) {
    // The list runs from the least to the most recently used URL and its front is evicted first.
    // Removing before appending keeps one entry per URL.
    coversCacheURL_.remove(url);
    coversCacheURL_.push_back(url);
}

void Downloader::Remember(const std::string& url, const std::shared_ptr<platform::Texture>& texture) {
    // Two loads of one URL can overlap; the first texture to arrive stays in the cache and the
    // later one belongs only to its receiver.
    if (TexturesCache.count(url)) return;
    TexturesCache[url] = texture;
    coversCacheURL_.push_back(url);
    // A call adds at most one entry, so removing one brings the cache back to its limit.
    if (coversCacheURL_.size() > MaxCachedTextures) {
        const std::string oldest = coversCacheURL_.front();
        coversCacheURL_.pop_front();
        auto it = TexturesCache.find(oldest);
        // A screen that still holds it keeps a valid object that now draws nothing.
        if (it != TexturesCache.end()) {
            if (it->second) it->second->Destroy();
            TexturesCache.erase(it);
        }
    }
}

void Downloader::ClearTextureCache() {
    // Unlike an eviction, this drops the references without calling Destroy. Map and list are
    // cleared together, since their URLs must match.
    TexturesCache.clear();
    coversCacheURL_.clear();
}

std::shared_ptr<platform::Texture> Downloader::GetTextureFromCache(const std::string& url) {
    auto it = TexturesCache.find(url);
    if (it == TexturesCache.end()) return nullptr;
    Touch(url);
    return it->second;
}

void Downloader::GetTexture(const std::string& url, TextureCallback callback, bool optimize) {
    // A cached texture reaches the callback before this call returns, so callers must be ready for
    // it. With no callback, as when the queue fetches a landing image, the cache is skipped and
    // the routine makes sure of the stored file instead.
    if (callback) {
        if (auto it = TexturesCache.find(url); it != TexturesCache.end()) {
            Touch(url);
            callback(it->second, url);
            return;
        }
    }
    StartRoutine(GetTextureLogic(url, std::move(callback), optimize, true));
}

platform::Routine Downloader::GetTextureLogic(std::string url, TextureCallback callback, bool optimize, bool memory) {
    TextureCallback chain = [this, callback, memory](std::shared_ptr<platform::Texture> texture, const std::string& u) {
        // The receiver is served before the cache, whose Remember may evict and destroy an older
        // texture.
        if (callback) callback(texture, u);
        if (memory) Remember(u, texture);
    };
    const std::string path = ImagePath(url);
    if (Files::IsFile(path)) {
        bool failed = false;
        platform::Routine read = LoadTextureLogic(FileUrl(path), url, chain, [&failed] { failed = true; });
        co_yield std::move(read);
        // Only a failed read goes on to the download, which then overwrites the damaged copy. If
        // the download fails as well, the callback is never called.
        if (!failed) co_return;
        platform::Log::Error("Error in Loading Sprite from file, fallingback to URL");
    }
    platform::Routine download = DownloadTexture(url, optimize, chain);
    co_yield std::move(download);
}

platform::Routine Downloader::DownloadTexture(std::string url, bool optimize, TextureCallback callback) {
    if (!Http::IsNetworkReachable()) co_return;
    // The stored copy is scaled, encoded and written on the loading worker beside the decode, and
    // before the picture is handed on, so a screen that asks again finds it in the store.
    platform::PictureDecode::Step store = [optimize, url](platform::Image& image, std::string&) {
        std::vector<std::uint8_t> encoded;
        std::string error;
        if (optimize) Optimizer::OptimizeTexture2D(image, -1, -1);
        // With optimize the reduced picture is stored as JPEG of quality 75, otherwise as PNG. The
        // file name comes from the URL in both cases, so its extension need not match the bytes.
        const bool ok = optimize ? platform::storage::ImageCodec::EncodeJpeg(image, 75, encoded, error)
                                 : platform::storage::ImageCodec::EncodePng(image, encoded, error);
        if (ok) Files::WriteBytes(ImagePath(url), encoded);
        else platform::Log::Error("The picture " + Http::Redact(url) + " was not stored: " + error);
        return true; // the picture itself is still good to show
    };
    platform::Routine read = LoadTextureLogic(url, url, std::move(callback), nullptr, std::move(store));
    co_yield std::move(read);
}

platform::Routine Downloader::LoadTextureLogic(std::string path, std::string url, TextureCallback callback,
                                               TextureFail onFail, platform::PictureDecode::Step afterDecode) {
    // path is where the bytes are read from, a file URL or the web address, while url is the name
    // handed on to the callback and the cache.
    if (path.empty()) co_return;
    auto request = WebRequest::Get(path);
    request->SetMaxBytes(MaxBytes(AnswerKind::Picture));
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    if (Failed(*request, path + " : ", onFail)) co_return;
    // Decoding runs on the loading worker; this routine only makes the texture once it is done. A
    // stopped routine lets the decode go, and its picture is dropped.
    auto decode = platform::PictureDecode::Start(request->TakeBytes(), std::move(afterDecode));
    request->Release();
    co_yield platform::storage::AssetWorker::Await(decode);
    std::shared_ptr<platform::Texture> texture = decode->TakeTexture();
    if (texture) {
        if (callback) callback(texture, url);
    } else {
        // Bytes that are no picture count as a failed read, so a damaged stored copy is fetched
        // again; whoever asked keeps what it shows.
        platform::Log::Warning("The picture " + Http::Redact(url) + " could not be used: " + decode->Error());
        if (onFail) onFail();
    }
}

namespace {
Downloader::TextureCallback ToSprite(Downloader::SpriteCallback callback) {
    return [callback](std::shared_ptr<platform::Texture> texture, const std::string&) {
        if (!callback || !texture) return;
        const platform::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        // The sprite covers the whole texture with its pivot in the middle: a 200 by 100 texture
        // gives the rectangle (0, 0, 200, 100).
        callback(platform::Sprite::Create(texture, whole, {0.5f, 0.5f}));
    };
}
} // namespace

void Downloader::GetSprite(const std::string& url, SpriteCallback callback, bool optimize) {
    // memory is false, so each call loads a texture of its own that never enters the cache, and an
    // eviction cannot destroy it under the sprite.
    StartRoutine(GetTextureLogic(url, ToSprite(std::move(callback)), optimize, false));
}

platform::Routine Downloader::DownloadSpriteLogic(std::string url, bool optimize, SpriteCallback callback) {
    // Goes straight to the network without looking for a stored copy, and replaces that copy when
    // the picture arrives. Offline, the callback is not called.
    platform::Routine download = DownloadTexture(url, optimize, ToSprite(std::move(callback)));
    co_yield std::move(download);
}

// ---- sounds ----

void Downloader::GetMP3(const std::string& url, AudioCallback callback) {
    StartRoutine(GetMP3Logic(url, std::move(callback)));
}

platform::Routine Downloader::GetMP3Logic(std::string url, AudioCallback callback) {
    const std::string path = AudioPath(url);
    if (Files::IsFile(path)) {
        bool failed = false;
        platform::Routine read = LoadAudioLogic(
            FileUrl(path), url,
            [callback, url](std::shared_ptr<platform::AudioClip> clip, const std::vector<std::uint8_t>&) {
                if (callback) callback(clip, url);
            },
            [&failed] { failed = true; });
        co_yield std::move(read);
        // A stored sound that cannot be read or decoded falls through to the download, which
        // writes it anew.
        if (!failed) co_return;
    }
    // Offline without a usable copy the routine ends silently, so callers must not count on an
    // answer.
    if (!Http::IsNetworkReachable()) co_return;
    platform::Routine download = LoadAudioLogic(
        url, url,
        [callback, url](std::shared_ptr<platform::AudioClip> clip, const std::vector<std::uint8_t>& bytes) {
            // The bytes are stored as received, not encoded again. This callback runs only after a
            // successful decode, so an error page served as a sound does not reach the store.
            Files::WriteBytes(AudioPath(url), bytes);
            if (callback) callback(clip, url);
        },
        nullptr);
    co_yield std::move(download);
}

platform::Routine Downloader::LoadAudioLogic(
    std::string path, std::string url,
    std::function<void(std::shared_ptr<platform::AudioClip>, const std::vector<std::uint8_t>&)> callback,
    std::function<void()> onFail) {
    auto request = WebRequest::Get(path);
    request->SetMaxBytes(MaxBytes(AnswerKind::Audio));
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    if (Failed(*request, path + " : ", onFail)) co_return;
    // Decoding a sound can take a while: it runs on the loading worker, and this routine waits.
    struct Decode {
        std::vector<std::uint8_t> bytes;
        platform::AudioData data;
        bool decoded = false;
    };
    // Shared by the worker and this routine, so the buffers stay valid for the worker even if the
    // routine is stopped. The routine reads them only after done has completed.
    auto decode = std::make_shared<Decode>();
    decode->bytes = request->TakeBytes();
    request->Release();
    auto done = std::make_shared<platform::ManualOperation>();
    platform::storage::AssetWorker::Post([decode, done]() -> std::function<void()> {
        std::string error;
        decode->decoded = platform::storage::AudioCodec::Decode(decode->bytes, decode->data, error);
        return [done] { done->Complete(); };
    });
    co_yield platform::storage::AssetWorker::Await(done);
    if (decode->decoded) {
        // The samples move into the clip, but the original bytes are kept and passed along for the
        // download to store.
        if (callback)
            callback(platform::AudioClip::FromData(FileNameFromURL(url), std::move(decode->data)), decode->bytes);
    } else if (onFail) {
        onFail();
    }
}

// ---- videos and archives ----

platform::Routine Downloader::DownloadVideo(std::string url, std::string id) {
    // No callback reports the outcome: callers look for the file afterwards, as the download queue
    // does with SongVideoPath and IsVideoCachedByID.
    if (url.empty() || !Http::IsNetworkReachable()) co_return;
    auto request = WebRequest::Get(url);
    // The file appears whole only when the transfer succeeds; an interrupted one leaves nothing.
    request->SaveToFile(id.empty() ? SongVideoPath(url) : SongVideoPathByID(id));
    // Videos and archives get the long deadline, half an hour by default, because their size would
    // outlast an ordinary one.
    request->SetDeadline(LargeTransferDeadlineSeconds()).SetMaxBytes(MaxBytes(AnswerKind::Video));
    request->Send();
    // From here on the queue can read this transfer's progress or abort it. An abort ends the wait
    // below as a failure.
    sharedRequest_ = request;
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    // A cut or timed-out video leaves nothing behind; the log says why it is missing.
    if (!request->Succeeded())
        platform::Log::Error("The video " + Http::Redact(url) + " was not stored: " + FailureReason(*request));
    request->Release();
    // Another transfer may have put its own request here meanwhile, so only this routine's own
    // request is cleared.
    if (sharedRequest_ == request) sharedRequest_.reset();
}

platform::Routine Downloader::DownloadAssetBundle(Velmoro::Engine::Ver_2::ContentPtr content) {
    if (!content || content->AssetBundleURL.empty() || !Http::IsNetworkReachable()) co_return;
    // The transfer lands beside the stored archive and replaces it only once it has opened as an
    // archive, so a cut answer, a server's error page or a zip without its manifest never becomes
    // the stored content, and the archive stored before stays as it was.
    const std::string path = AssetBundlePath(*content);
    // The arriving file lies in the same folder as the target, which keeps the final rename on one
    // file system. Its name, "assets.download", is the one the start-up sweep looks for.
    const std::string arriving = path + ".download";
    auto request = WebRequest::Get(content->AssetBundleURL);
    request->SaveToFile(arriving);
    request->SetDeadline(LargeTransferDeadlineSeconds()).SetMaxBytes(MaxBytes(AnswerKind::Archive));
    // The check starts on the loading worker the moment the file is whole, not when this routine
    // next runs, so it is mostly done by then.
    auto check = std::make_shared<std::shared_ptr<platform::storage::ArchiveOpenOperation>>();
    // The holder is shared because the request keeps this function, and it may run when the
    // routine is no longer there to receive the operation.
    request->OnDone([check, arriving](WebRequest& done) {
        if (done.Succeeded()) *check = platform::storage::ContentArchive::OpenAsync(arriving);
    });
    request->Send();
    sharedRequest_ = request;
    {
        platform::Routine wait = Await(request);
        co_yield std::move(wait);
    }
    if (!request->Succeeded()) {
        platform::Log::Info("ERROR :: " + request->Error());
        request->Release();
        if (sharedRequest_ == request) sharedRequest_.reset();
        co_return;
    }
    {
        // When no check was started by the request, it is started now, so the archive is opened
        // before the rename in either case.
        auto open = *check ? *check : platform::storage::ContentArchive::OpenAsync(arriving);
        co_yield platform::storage::AssetWorker::Await(open);
        const bool valid = open->Archive() != nullptr;
        if (!valid) {
            platform::Log::Error("ERROR :: the archive of " + content->ID_string() + " is not a content archive (" +
                                 open->Error() + ")");
            // Only the arriving file is deleted; the archive in place and its stored version
            // remain a matching pair.
            Files::Delete(arriving);
            request->Release();
            if (sharedRequest_ == request) sharedRequest_.reset();
            co_return;
        }
    }
    platform::Log::Info("Saving Asset Bundle to HDD");
    std::string error;
    // The rename puts the checked file in the place of the old archive in one step. If it fails,
    // the version is not written and the new file is removed.
    if (!Files::Rename(arriving, path, &error)) {
        platform::Log::Error("ERROR :: " + error);
        Files::Delete(arriving);
        request->Release();
        if (sharedRequest_ == request) sharedRequest_.reset();
        co_return;
    }
    // The file is in place whole; only now does the stored version say so.
    platform::storage::Preferences::SetInt(AssetBundleVersionKey(*content), content->EntityVersion);
    request->Release();
    if (sharedRequest_ == request) sharedRequest_.reset();
}
