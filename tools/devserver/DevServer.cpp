/*
 * Runs an HTTP server on loopback that serves files and misbehaves on request. A request first
 * meets the pre-routing hook, which may delay it or answer it by rule; otherwise it goes to a
 * matching route, with file serving as the fallback, and is recorded before its answer is sent.
 * Rules, recorded requests and the stop flag are shared between the server's threads and the
 * caller under one mutex, while a condition variable wakes delayed answers when the server stops.
 * Routes of other components have to be added before Start, which registers the fallback last.
 */
#include "tools/devserver/DevServer.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>

namespace devserver {
namespace {

std::string ContentType(const std::string& path) {
    static const std::map<std::string, std::string> types = {{".json", "application/json"},
                                                             {".png", "image/png"},
                                                             {".jpg", "image/jpeg"},
                                                             {".jpeg", "image/jpeg"},
                                                             {".mp3", "audio/mpeg"},
                                                             {".ogg", "audio/ogg"},
                                                             {".wav", "audio/wav"},
                                                             {".mp4", "video/mp4"},
                                                             {".txt", "text/plain; charset=utf-8"},
                                                             {".html", "text/html; charset=utf-8"}};
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    // The dot must come after the last slash, or it belongs to a folder: "/a.b/file" has no
    // extension and gets the default type. The extension is lower-cased, so "Photo.JPG" is found
    // as ".jpg".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = path.substr(dot);
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (auto it = types.find(ext); it != types.end()) return it->second;
    }
    return "application/octet-stream";
}

// A query as it may be logged or shown: the account API's token and signature are masked.
std::string MaskedQuery(const std::string& query) {
    std::string out;
    size_t start = 0;
    // The test is "<=" so that an empty last pair still gets its turn and a trailing "&" is kept.
    // "id=7&token=ab&x" becomes "id=7&token=***&x".
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const std::string name = pair.substr(0, pair.find('='));
        out += (name == "token" || name == "secret") ? name + "=***" : pair;
        if (end == query.size()) break;
        out += '&';
        start = end + 1;
    }
    return out;
}

// An open file shared by the chunks of one answer.
struct OpenFile {
    int fd = -1;
    // Runs when the last shared pointer goes, so the descriptor stays open while the content
    // provider can still read from it.
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

// Header names match without regard to case. The first match is returned, and a missing header
// reads the same as an empty one.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(),
                                                    [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    }
    return "";
}

DevServer::DevServer(Options options) : options_(std::move(options)) {}

// The serving thread uses the members, so it must have been joined before they are destroyed.
DevServer::~DevServer() { Stop(); }

bool DevServer::Wait(double seconds) {
    std::unique_lock lock(mutex_);
    // wait_for returns the stop flag's state, hence the negation: true means the full time passed.
    // If a stop is already under way it returns false at once. The mutex is released while
    // waiting, so other requests go on.
    return !stopWake_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
}

// Hands out a copy, so an answer in progress keeps its rule even if the rules are cleared
// meanwhile. Without a match, out is left as it was.
bool DevServer::FindRule(const std::string& path, Rule& out) const {
    std::lock_guard lock(mutex_);
    auto it = rules_.find(path);
    if (it == rules_.end()) return false;
    out = it->second;
    return true;
}

// Merges into the rule already held for the path: a status of 500 followed by a delay of 2 gives
// both. Fields at their defaults change nothing, so a setting can be replaced this way but not
// switched off; ClearRules does that.
void DevServer::AddRule(const Rule& rule) {
    std::lock_guard lock(mutex_);
    Rule& r = rules_[rule.path];
    r.path = rule.path;
    if (rule.status) r.status = rule.status;
    if (rule.delaySeconds > 0) r.delaySeconds = rule.delaySeconds;
    // Zero is a real value here, closing before the first body byte, so "not set" is -1 and the
    // test differs from its neighbours.
    if (rule.cutAfterBytes >= 0) r.cutAfterBytes = rule.cutAfterBytes;
    if (rule.bytesPerSecond > 0) r.bytesPerSecond = rule.bytesPerSecond;
    if (rule.replaceBody) {
        r.replaceBody = true;
        r.body = rule.body;
    }
}

void DevServer::ClearRules() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

bool DevServer::ParseRule(const std::string& kind, const std::string& text, Rule& out) {
    // The last "=" divides path and value: "/a.json=500" splits at index 7 into "/a.json" and
    // "500". An empty path, or one without a leading slash, is refused.
    auto eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0 || text[0] != '/') return false;
    out = Rule();
    out.path = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    if (kind == "body") {
        out.replaceBody = true;
        out.body = value;
        return true;
    }
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    // strtod accepts an empty text as 0 and stops quietly at the first odd character. The empty
    // test catches the first case and the end pointer the second, so "5s" is refused.
    if (value.empty() || *end != '\0' || number < 0) return false;
    if (kind == "status") out.status = static_cast<int>(number);
    else if (kind == "delay") out.delaySeconds = number;
    else if (kind == "cut") out.cutAfterBytes = static_cast<long long>(number);
    else if (kind == "rate") out.bytesPerSecond = number;
    else return false;
    return true;
}

std::vector<RecordedRequest> DevServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> DevServer::RequestsTo(const std::string& path) const {
    std::vector<RecordedRequest> matching;
    // Works on the copy made by Requests, which takes the lock itself. Holding the mutex here as
    // well would deadlock.
    for (auto& r : Requests()) {
        if (r.path == path) matching.push_back(r);
    }
    return matching;
}

void DevServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

namespace {
// Set when a request was recorded before its answer went out (see Start).
thread_local bool recordedEarly = false;
} // namespace

void DevServer::Record(const httplib::Request& req, const httplib::Response& res) {
    // Control calls stay out of the list, so reading the recorded requests does not add to them.
    if (req.path.rfind("/__control/", 0) == 0) return;
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    auto q = req.target.find('?');
    // The query is stored as sent; masking is applied where it is logged or listed.
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    r.body = req.body;
    for (const auto& h : req.headers) r.headers.emplace(h.first, h.second);
    for (const auto& p : req.params) r.params.emplace(p.first, p.second);
    r.status = res.status == -1 ? 200 : res.status; // not yet filled in before the answer is written
    platform::Log::Info("devserver: " + req.method + " " + req.path +
                        (r.query.empty() ? "" : "?" + MaskedQuery(r.query)) + " -> " + std::to_string(r.status));
    // The record is built before the lock is taken, which keeps the locked part down to the
    // append.
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(r));
}

void DevServer::ServeFile(const httplib::Request& req, httplib::Response& res) {
    std::string path;
    // The leading slash is dropped to make the path relative to the root. SafeJoin has to succeed
    // first, because it fills the path that IsFile then tests.
    if (options_.root.empty() || !platform::storage::Files::SafeJoin(options_.root, req.path.substr(1), path) ||
        !platform::storage::Files::IsFile(path)) {
        res.status = 404;
        res.set_content("Not found\n", "text/plain");
        return;
    }
    auto file = std::make_shared<OpenFile>();
    file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The size is taken from the open descriptor, so it describes the same file that is read below
    // even if the name is given to another one meanwhile.
    if (file->fd < 0 || ::fstat(file->fd, &st) != 0) {
        res.status = 500;
        res.set_content("Cannot read\n", "text/plain");
        return;
    }
    Rule rule;
    // The result may be ignored: without a match the rule keeps its defaults, which neither slow
    // nor cut the answer.
    FindRule(req.path, rule);
    const size_t size = static_cast<size_t>(st.st_size);
    res.status = 200;
    if (req.method == "HEAD") {
        res.set_header("Content-Length", std::to_string(size));
        return;
    }
    // The library calls this again and again until the announced size has been sent; returning
    // false breaks the connection off. File, rule and size are captured by value because the calls
    // come after ServeFile has returned.
    res.set_content_provider(
        size, ContentType(path), [this, file, rule, size](size_t offset, size_t length, httplib::DataSink& sink) {
            size_t chunk = std::min<size_t>(length, 256 * 1024);
            // A twentieth of a second's worth is sent per chunk: at 1000 bytes per second that is
            // 50 bytes, then a wait of 0.05 seconds. Rates below 20 would round down to nothing,
            // so at least one byte is sent.
            if (rule.bytesPerSecond > 0)
                chunk = std::max<size_t>(1, std::min<size_t>(chunk, static_cast<size_t>(rule.bytesPerSecond / 20)));
            if (rule.cutAfterBytes >= 0) {
                if (offset >= static_cast<size_t>(rule.cutAfterBytes)) return false; // close the connection early
                // The test above keeps this subtraction from going below zero. With a cut at
                // 300000 in a larger file and no rate, the chunks are 262144 and 37856 bytes, and
                // the third call ends the answer.
                chunk = std::min<size_t>(chunk, static_cast<size_t>(rule.cutAfterBytes) - offset);
            }
            std::vector<char> buffer(chunk);
            // pread takes its offset from the caller, so the descriptor's own position plays no
            // part.
            ssize_t n = ::pread(file->fd, buffer.data(), chunk, static_cast<off_t>(offset));
            // No data before the announced end means that the file shrank or could not be read;
            // giving up here avoids asking forever.
            if (n <= 0 || offset + static_cast<size_t>(n) > size) return false;
            if (!sink.write(buffer.data(), static_cast<size_t>(n))) return false;
            if (rule.bytesPerSecond > 0 && !Wait(static_cast<double>(n) / rule.bytesPerSecond)) return false;
            return true;
        });
}

bool DevServer::Start(std::string& error) {
    if (running_) return true;
    {
        std::lock_guard lock(mutex_);
        // An earlier Stop leaves the flag set, and then every delay would end at once.
        stopping_ = false;
    }
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        Rule rule;
        if (!FindRule(req.path, rule)) return httplib::Server::HandlerResponse::Unhandled;
        // The delay comes first, so it combines with a status or a replaced body. A stop during
        // the delay ends it with 503.
        if (rule.delaySeconds > 0 && !Wait(rule.delaySeconds)) {
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        }
        // A status wins over a replaced body. Both end the request here, so cut and rate, which
        // act in ServeFile, have no effect on them.
        if (rule.status) {
            res.status = rule.status;
            res.set_content("Status " + std::to_string(rule.status) + " by rule\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (rule.replaceBody) {
            res.status = 200;
            res.set_content(rule.body, "application/octet-stream");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One request per connection: a stop never waits for idle keep-alive connections to time out.
    server_.set_keep_alive_max_count(1);
    // Requests are recorded before the answer is written, so that a client which has its answer
    // finds its request recorded; the logger only catches those no handler routed.
    server_.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        Record(req, res);
        // The flag is per thread, which works because the library runs this hook and the logger
        // for one request on the same thread.
        recordedEarly = true;
    });
    server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!recordedEarly) Record(req, res);
        // Cleared for the next request that this thread serves; otherwise an unrouted one would go
        // unrecorded.
        recordedEarly = false;
    });
    server_.Post("/__control/rules", [this](const httplib::Request& req, httplib::Response& res) {
        Rule rule;
        rule.path = req.get_param_value("path");
        if (rule.path.empty() || rule.path[0] != '/') {
            res.status = 400;
            return;
        }
        // Absent fields keep the defaults, which AddRule takes as "leave unchanged".
        if (req.has_param("status")) rule.status = std::atoi(req.get_param_value("status").c_str());
        if (req.has_param("delay")) rule.delaySeconds = std::atof(req.get_param_value("delay").c_str());
        if (req.has_param("cut")) rule.cutAfterBytes = std::atoll(req.get_param_value("cut").c_str());
        if (req.has_param("rate")) rule.bytesPerSecond = std::atof(req.get_param_value("rate").c_str());
        if (req.has_param("body")) {
            rule.replaceBody = true;
            rule.body = req.get_param_value("body");
        }
        AddRule(rule);
        res.set_content("ok\n", "text/plain");
    });
    server_.Delete("/__control/rules", [this](const httplib::Request&, httplib::Response& res) {
        ClearRules();
        res.set_content("ok\n", "text/plain");
    });
    server_.Get("/__control/requests", [this](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& r : Requests()) {
            list.push_back(
                {{"method", r.method}, {"path", r.path}, {"query", MaskedQuery(r.query)}, {"status", r.status}});
        }
        res.set_content(list.dump(), "application/json");
    });
    // Last, so that routes the other stand-ins added first win.
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { ServeFile(req, res); });

    if (options_.port == 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    // A failed bind gives -1 in either branch. The port goes back to 0 so that Port never reports
    // a negative number.
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        port_ = 0;
        return false;
    }
    // The port is already bound, so a port in use is reported by Start itself and not lost on the
    // thread.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the loop runs would be lost, and tests connect at once: wait for it.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = true;
    return true;
}

// Does nothing unless started, so the destructor may follow an explicit call. Neither running_ nor
// port_ is guarded by the mutex, so Start and Stop should not run at the same time.
void DevServer::Stop() {
    if (!running_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag is set under the lock before this wake-up, so no waiter can miss it. Without it, a
    // handler in a 60-second delay would hold up the join below.
    stopWake_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
    running_ = false;
}

} // namespace devserver
