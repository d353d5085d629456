/*
 * Runs requests over one libcurl multi handle held by a Client that is built on first use. Send
 * checks the URL, sets up an easy handle and adds it to the multi handle; data then moves only
 * while PumpFor, MoveUntil or PumpUntilDone is running. CompleteFinished turns libcurl's
 * completion messages into results, and Finish reports them to the callbacks. The in-flight map
 * shares ownership of a request from Send until it finishes or is released, so a caller may drop
 * its own pointer. This state has no lock, so sending and pumping belong on one thread.
 */
#include "platform/net/WebRequest.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/Files.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::net {

// What one send needs from libcurl. The easy handle uses the header list and errorText by address,
// so they live here beside it, and it must be out of the multi handle before this is destroyed.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    storage::StagedFile file;
    bool inMulti = false;
    long answerStatus = 0;       // the status line of the answer whose headers are coming in
    std::string refusedRedirect; // why a redirect was not followed (the transfer ends there)
    char errorText[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

struct Client;
// Set only while the Client exists, so a request that outlives it can tell that there is no multi
// handle left to leave.
Client* aliveClient = nullptr;
bool shuttingDown = false; // at exit: no callbacks into code that may already be gone

struct Client {
    CURLM* multi = nullptr;
    std::uint64_t moved = 0; // bytes of answers taken in, all transfers together
    // Keyed by the raw pointer because that is what libcurl hands back with a finished transfer;
    // the shared pointer keeps the request alive meanwhile.
    std::map<WebRequest*, std::shared_ptr<WebRequest>> inFlight;
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        aliveClient = this;
    }
    ~Client() {
        // Requests still in flight at exit are released with the client; from here on they no
        // longer reach it.
        shuttingDown = true;
        // Release erases from inFlight, which would break a loop over that map, so the entries are
        // moved out first. They also keep each request alive until pending is cleared.
        auto pending = std::move(inFlight);
        inFlight.clear();
        for (auto& entry : pending) entry.second->Release();
        aliveClient = nullptr;
        pending.clear();
        // The multi handle goes last, after the released requests have taken their easy handles
        // out of it.
        curl_multi_cleanup(multi);
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

std::string Lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for negative values, which bytes above
    // 127 would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Accepts localhost, ::1 with or without brackets, and every IPv4 address whose first byte is 127,
// such as 127.5.0.1. Other names are not looked up and count as not loopback.
bool IsLoopbackHost(std::string host) {
    host = Lower(host);
    if (!host.empty() && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

// scheme://host:port of a URL (the port always written), or "" when it is no URL.
std::string OriginOf(const std::string& url) {
    CURLU* u = curl_url();
    std::string origin;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        // Asking for the default port makes origins comparable: an https URL without a port ends
        // in :443, the same as one that writes it out.
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

// A Location header's target, resolved against the URL it answered.
std::string ResolveLocation(const std::string& base, const std::string& location) {
    CURLU* u = curl_url();
    std::string resolved;
    // Setting a second URL on a handle that already holds one resolves it as relative: with a base
    // path of /a/b, the location c becomes /a/c.
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK) {
        char* url = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &url, 0) == CURLUE_OK && url) resolved = url;
        curl_free(url);
    }
    curl_url_cleanup(u);
    return resolved;
}

} // namespace

// Send and Finish use shared_from_this, so a request has to be owned by a shared pointer, as it is
// when made here or in Post.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, std::vector<FormField> fields) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = url;
    r->post_ = true;
    for (const auto& field : fields) {
        // Each field adds at least an equals sign, so an empty body means the first field. Fields
        // a = "1 2" and b = "x" give a=1%202&b=x.
        if (!r->postBody_.empty()) r->postBody_ += '&';
        r->postBody_ += Http::Escape(field.name) + "=" + Http::Escape(field.value);
    }
    return r;
}

WebRequest::~WebRequest() {
    if (transfer_ && transfer_->inMulti && aliveClient) curl_multi_remove_handle(aliveClient->multi, transfer_->easy);
}

WebRequest& WebRequest::SetHeader(const std::string& name, const std::string& value) {
    headers_.emplace_back(name, value);
    return *this;
}

WebRequest& WebRequest::SaveToFile(const std::string& path) {
    filePath_ = path;
    return *this;
}

WebRequest& WebRequest::SetTimeouts(double connectSeconds, double stallSeconds) {
    connectTimeout_ = connectSeconds;
    stallTimeout_ = stallSeconds;
    return *this;
}

WebRequest& WebRequest::SetMaxBytes(std::uint64_t bytes) {
    // Without the cap a huge value would turn negative in the cast, and Send reads a negative
    // limit as not set. Zero switches the limit off.
    maxBytes_ = static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, INT64_MAX));
    return *this;
}

WebRequest& WebRequest::SetDeadline(double seconds) {
    // Zero means no deadline. Negative input is raised to zero, since Send takes a negative value
    // as a request for the configured default.
    deadline_ = std::max(0.0, seconds);
    return *this;
}

WebRequest& WebRequest::OnDone(std::function<void(WebRequest&)> callback) {
    // On a finished request the callback runs at once, inside this call.
    if (IsDone()) callback(*this);
    else onDone_.push_back(std::move(callback));
    return *this;
}

float WebRequest::Progress() const {
    if (IsDone()) return 1.0f;
    // Until a size has been announced the progress stays at zero, which also avoids a division by
    // zero.
    if (expected_ == 0) return 0.0f;
    return static_cast<float>(std::min(1.0, static_cast<double>(received_) / static_cast<double>(expected_)));
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
    std::string wanted = Lower(name);
    for (const auto& [key, value] : responseHeaders_) {
        if (Lower(key) == wanted) return value;
    }
    return "";
}

bool WebRequest::DecodeImage(Image& out, std::string* error) const {
    std::string e;
    bool ok = storage::ImageCodec::Decode(body_, out, e);
    if (error) *error = e;
    return ok;
}

bool WebRequest::DecodeAudio(AudioData& out, std::string* error) const {
    std::string e;
    bool ok = storage::AudioCodec::Decode(body_, out, e);
    if (error) *error = e;
    return ok;
}

// The first result wins; later calls return at once. During shutdown the request is only taken off
// the in-flight map: it is not marked complete and no callback runs.
void WebRequest::Finish(bool networkError, const std::string& error) {
    if (IsDone()) return;
    networkError_ = networkError;
    error_ = error;
    if (transfer_) transfer_->file.Discard();
    auto self = shared_from_this(); // callbacks may drop the last outside reference
    if (aliveClient) aliveClient->inFlight.erase(this);
    if (shuttingDown) return;
    // Done first, so a callback sees the finished request (IsDone, Succeeded) as any later reader.
    Complete();
    // The list is moved out before the loop, so a callback that registers another one does not
    // change what is being walked.
    auto callbacks = std::move(onDone_);
    for (auto& cb : callbacks) cb(*this);
}

// A second call changes nothing. A request that fails a check finishes inside this call, so its
// callbacks can run before Send returns.
std::shared_ptr<WebRequest> WebRequest::Send() {
    auto self = shared_from_this();
    if (started_) return self;
    started_ = true;
    Client& client = TheClient();
    client.inFlight[this] = self;

    // Without a colon the whole text is taken as the scheme and is refused below.
    std::string scheme = Lower(url_.substr(0, url_.find(':')));
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        Finish(true, "Unsupported URL: " + Http::Redact(url_));
        return self;
    }
    if (scheme == "http" && !Http::IsLoopbackUrl(url_)) {
        Finish(true, "Plain http is allowed only to loopback: " + Http::Redact(url_));
        return self;
    }
    if (!filePath_.empty()) {
        transfer_ = std::make_unique<Transfer>();
        std::string error;
        if (!transfer_->file.Open(filePath_, &error)) {
            Finish(true, "Cannot write the answer: " + error);
            return self;
        }
    }
    if (!transfer_) transfer_ = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer_->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    // CompleteFinished reads this pointer back to find the request that belongs to a finished
    // handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    // Where a redirect may lead is decided at its Location header (RefusedRedirect), before
    // anything is sent there; curl itself never hands a custom header to another host.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // Certificates and host names are always checked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_ * 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than one byte a second for this long ends the transfer. The time is rounded to whole
    // seconds, 2.4 to 2 and 2.6 to 3, and kept at 1 or more because libcurl takes 0 as no check.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(stallTimeout_ + 0.5)));
    // A negative value means the caller set nothing, so the setting or its default of 10 seconds
    // applies. A deadline under a millisecond is raised to 1 ms below, since 0 would mean none to
    // libcurl.
    if (deadline_ < 0) deadline_ = std::max(0.0, Settings::GetNumber("transferDeadlineSeconds", 10));
    // The default is 1 << 20 = 1048576 bytes. The upper clamp stays below the largest signed
    // 64-bit value, so the cast cannot overflow.
    if (maxBytes_ < 0)
        maxBytes_ = static_cast<std::int64_t>(std::clamp(Settings::GetNumber("maxAnswerBytes", 1 << 20), 0.0, 9.0e18));
    if (deadline_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(deadline_ * 1000)));
    // Archives are large: big reads keep loopback and fast links from being held back by us.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 2L * 1024 * 1024);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, ("Velmoro/" + Settings::GetString("appVersion", "0")).c_str());
    if (post_) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
        // libcurl does not copy this buffer, so postBody_ must stay unchanged until the transfer
        // is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody_.c_str());
        transfer_->headers = curl_slist_append(transfer_->headers, "Content-Type: application/x-www-form-urlencoded");
    }
    // No answer cache anywhere on the way: every request reaches the server.
    transfer_->headers = curl_slist_append(transfer_->headers, "Cache-Control: no-cache");
    // A name with no value removes the header. Otherwise libcurl may announce a larger form with
    // Expect: 100-continue and wait for the server before sending it.
    transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
    for (const auto& [name, value] : headers_) {
        std::string line = name + ": " + value;
        // A line break inside a header would start another header line, so such an entry is left
        // out and the request goes on without it.
        if (line.find_first_of("\r\n") != std::string::npos) continue;
        transfer_->headers = curl_slist_append(transfer_->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer_->headers);

    // libcurl calls this once for each header line, for every answer in a chain of redirects.
    // Returning 0 instead of the line's length stops the transfer. The plus sign turns the lambda
    // into the plain function pointer that a C variadic call needs.
    curl_easy_setopt(
        easy, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* r = static_cast<WebRequest*>(user);
            std::string line(data, size * count);
            if (StartsWith(line, "HTTP/")) {
                // A status line starts a new answer, so the headers of the redirect before it are
                // dropped and the last answer's remain.
                r->responseHeaders_.clear();
                const size_t space = line.find(' ');
                // In "HTTP/1.1 302 Found" the first space is at index 8, so the number is read
                // from index 9 and gives 302.
                r->transfer_->answerStatus = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
            } else if (auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = Trim(line.substr(0, colon));
                std::string value = Trim(line.substr(colon + 1));
                const long status = r->transfer_->answerStatus;
                // 304 lies in the 3xx range but says the content is unchanged; it is not a
                // redirect.
                if (Lower(name) == "location" && status >= 300 && status < 400 && status != 304) {
                    char* current = nullptr;
                    // The effective URL is the hop that just answered. After an earlier redirect a
                    // relative location has to be resolved against that, not against the URL first
                    // asked for.
                    curl_easy_getinfo(r->transfer_->easy, CURLINFO_EFFECTIVE_URL, &current);
                    std::string why = r->RefusedRedirect(ResolveLocation(current ? current : r->url_, value));
                    if (!why.empty()) {
                        r->transfer_->refusedRedirect = std::move(why);
                        return 0;
                    }
                }
                if (Lower(name) == "content-length") {
                    r->expected_ = std::strtoull(value.c_str(), nullptr, 10);
                    if (r->maxBytes_ > 0 && r->expected_ > static_cast<std::uint64_t>(r->maxBytes_)) {
                        // Announced too large: stop before a byte of it is kept.
                        r->tooLarge_ = true;
                        return 0;
                    }
                    // Reserving up front saves regrowing the body, but only for announced sizes
                    // below 1 GiB, and not when the answer goes to a file.
                    if (!r->transfer_->file.IsOpen() && r->expected_ < (1ull << 30)) r->body_.reserve(r->expected_);
                }
                r->responseHeaders_.emplace_back(std::move(name), std::move(value));
            }
            return size * count;
        });
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* r = static_cast<WebRequest*>(user);
            size_t bytes = size * count;
            // This also covers answers that announce no length. With a limit of 1000 and 900 bytes
            // received, a block of 200 would make 1100, so the transfer stops and none of that
            // block is kept.
            if (r->maxBytes_ > 0 && r->received_ + bytes > static_cast<std::uint64_t>(r->maxBytes_)) {
                r->tooLarge_ = true;
                return 0;
            }
            if (r->transfer_->file.IsOpen()) {
                if (!r->transfer_->file.Write(data, bytes)) return 0;
            } else {
                r->body_.insert(r->body_.end(), data, data + bytes);
            }
            r->received_ += bytes;
            if (aliveClient) aliveClient->moved += bytes;
            return bytes;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(
        easy, CURLOPT_XFERINFOFUNCTION, +[](void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) -> int {
            auto* r = static_cast<WebRequest*>(user);
            // The total is 0 while libcurl does not know the size, so it must not overwrite a
            // length taken from the header.
            if (total > 0) r->expected_ = static_cast<std::uint64_t>(total);
            return 0;
        });
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    if (curl_multi_add_handle(client.multi, easy) != CURLM_OK) {
        Finish(true, "Cannot start the request");
        return self;
    }
    // Set only after the handle was really added, because Abort, Release and the destructor rely
    // on it to decide whether to remove the handle.
    transfer_->inMulti = true;
    return self;
}

// Returns why a redirect is refused, or an empty text when it may be followed. The port is part of
// the origin, so a form sent to port 443 may not be redirected to port 8443 on the same host. A
// plain GET without headers of its own may change origin.
std::string WebRequest::RefusedRedirect(const std::string& target) const {
    const std::string to = OriginOf(target);
    if (to.empty()) return "A redirect to something that is no URL is not followed";
    if (!StartsWith(to, "http://") && !StartsWith(to, "https://"))
        return "A redirect to " + Http::Redact(target) + " is not followed";
    if (StartsWith(to, "http://") && !Http::IsLoopbackUrl(target))
        return "A redirect to plain http off loopback is not followed: " + Http::Redact(target);
    // What a request carries of its own (a form, headers such as an authorisation) goes only to
    // the origin it was meant for.
    if ((post_ || !headers_.empty()) && to != OriginOf(url_))
        return "A redirect of a request with a form or headers to another origin is not followed: " +
               Http::Redact(target);
    return {};
}

// Does nothing before Send or after the end. Otherwise the handle leaves the multi handle first,
// and the OnDone callbacks then run inside this call with a network error.
void WebRequest::Abort() {
    if (!started_ || IsDone()) return;
    if (transfer_ && transfer_->inMulti && aliveClient) {
        curl_multi_remove_handle(aliveClient->multi, transfer_->easy);
        transfer_->inMulti = false;
    }
    Finish(true, "Request aborted");
}

// Frees the transfer and the body, so the answer has to be read before this. An active request is
// aborted first, and its callbacks may call Release themselves; that is why transfer_ is checked
// again afterwards.
void WebRequest::Release() {
    if (released_) return;
    if (IsActiveTransfer()) Abort();
    released_ = true;
    if (transfer_ && transfer_->inMulti && aliveClient) curl_multi_remove_handle(aliveClient->multi, transfer_->easy);
    if (transfer_) transfer_->inMulti = false;
    transfer_.reset();
    body_.clear();
    body_.shrink_to_fit();
    if (aliveClient) aliveClient->inFlight.erase(this);
}

void Http::Pump() { PumpFor(std::chrono::microseconds(0)); }

void Http::PumpFor(std::chrono::microseconds budget) {
    Client& client = TheClient();
    if (client.inFlight.empty()) return;
    int running = 0;
    // One turn moves what the sockets hold now; with a budget, turns go on while they bring
    // something, for that long, so that a fast link is not held to one turn a frame.
    const auto end = std::chrono::steady_clock::now() + budget;
    // The body runs before the clock is checked, so a budget of zero, as Pump passes, still gives
    // exactly one turn.
    do {
        const std::uint64_t before = client.moved;
        curl_multi_perform(client.multi, &running);
        if (client.moved == before || running == 0) break;
    } while (std::chrono::steady_clock::now() < end);
    CompleteFinished();
}

void Http::CompleteFinished() {
    Client& client = TheClient();
    // Messages are collected before any is handled: removing a handle invalidates its message, and
    // callbacks may start or abort transfers. The shared pointers keep the requests alive through
    // this.
    std::vector<std::pair<std::shared_ptr<WebRequest>, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(client.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = client.inFlight.find(raw);
        if (it == client.inFlight.end()) continue;
        finished.emplace_back(it->second, msg->data.result);
    }
    for (auto& [request, code] : finished) {
        // An earlier completion's callback may have aborted or released this one.
        if (request->IsDone() || !request->transfer_) continue;
        WebRequest::Transfer& t = *request->transfer_;
        curl_multi_remove_handle(client.multi, t.easy);
        t.inMulti = false;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        request->status_ = status;
        if (code != CURLE_OK) {
            // libcurl sees a stop by one of our callbacks only as a write error, so the more exact
            // reasons replace its text: first the refused redirect, then the size limit, which
            // wins if both are set.
            std::string text = curl_easy_strerror(code);
            if (t.errorText[0]) text += std::string(": ") + t.errorText;
            request->timedOut_ = code == CURLE_OPERATION_TIMEDOUT;
            if (!t.refusedRedirect.empty()) text = t.refusedRedirect;
            if (request->tooLarge_)
                text = "The answer is larger than the " + std::to_string(request->maxBytes_) + " bytes allowed";
            request->Finish(true, text);
            continue;
        }
        bool isHttp = StartsWith(Lower(request->url_), "http");
        request->httpError_ = isHttp && status >= 400;
        std::string error;
        if (request->httpError_) error = "HTTP/" + std::to_string(status);
        // The staged file is committed only for an answer that is no HTTP error. A 404 therefore
        // leaves the target unwritten and finishes with httpError_ set, the text "HTTP/404" and no
        // network error.
        if (t.file.IsOpen() && !request->httpError_ && !t.file.Commit(&error)) {
            request->Finish(true, "Cannot save the answer: " + error);
            continue;
        }
        request->Finish(false, error);
    }
}

void Http::MoveUntil(std::chrono::steady_clock::time_point until) {
    Client& client = TheClient();
    // Starting from the map's size rather than zero lets the first turn notice transfers that have
    // already ended: with 3 in flight and 2 reported running, completion is due.
    int running = static_cast<int>(client.inFlight.size());
    while (running > 0) {
        const int before = running;
        curl_multi_perform(client.multi, &running);
        // A transfer that ended is completed now rather than at the next frame, so that what
        // follows it (its file's sync, a check of what came) has the rest of the wait.
        if (running < before) CompleteFinished();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (running == 0 || left.count() <= 0) break;
        int ready = 0;
        // Sleeps until a socket has something or the time is up, at most one second per round,
        // instead of spinning.
        curl_multi_poll(client.multi, nullptr, 0, static_cast<int>(std::min<long long>(left.count(), 1000)), &ready);
    }
}

// Blocks the caller while every transfer moves on, so callbacks of other requests can run in here
// too. On a timeout it returns false and leaves the request in flight; it is not aborted.
bool Http::PumpUntilDone(const std::shared_ptr<WebRequest>& request, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request->IsDone()) {
        Pump();
        if (request->IsDone()) break;
        if (std::chrono::steady_clock::now() > end) return false;
        int ready = 0;
        curl_multi_poll(TheClient().multi, nullptr, 0, 5, &ready);
    }
    return true;
}

size_t Http::ActiveTransfers() { return TheClient().inFlight.size(); }

// A setting of false overrules everything, and a loopback content server needs no network.
// Otherwise one non-loopback interface that is up and running with an IPv4 or IPv6 address is
// enough; no server is contacted.
bool Http::IsNetworkReachable() {
    if (!Settings::GetBool("networkReachable", true)) return false;
    if (IsLoopbackUrl(Settings::GetString("contentServerOrigin"))) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        up = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

// Works byte by byte: a space becomes %20, not a plus sign, and a two-byte UTF-8 character with
// bytes C3 A9 becomes %C3%A9.
std::string Http::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Http::Redact(const std::string& url) {
    std::string out = url;
    auto schemeEnd = out.find("://");
    if (schemeEnd != std::string::npos) {
        auto hostStart = schemeEnd + 3;
        auto pathStart = out.find_first_of("/?#", hostStart);
        // The search ends where the path, query or fragment starts, so an @ further on is not
        // taken for the end of the user part. Taking the last one before that removes a password
        // containing an @ in full.
        auto at = out.rfind('@', pathStart == std::string::npos ? out.size() : pathStart);
        if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    }
    auto query = out.find('?');
    if (query != std::string::npos) out = out.substr(0, query) + "?…";
    return out;
}

// The host is taken out by libcurl's own parser, not by searching the text. A URL that does not
// parse counts as not loopback, so Send refuses it over plain http.
bool Http::IsLoopbackUrl(const std::string& url) {
    CURLU* u = curl_url();
    bool loopback = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
            loopback = IsLoopbackHost(host);
            curl_free(host);
        }
    }
    curl_url_cleanup(u);
    return loopback;
}

} // namespace platform::net
