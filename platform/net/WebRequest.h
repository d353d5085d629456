#pragma once
// HTTP(S) and file:// requests on libcurl's multi interface. No thread of ours: the frame loop calls
// Http::Pump() every frame, which moves every transfer on without blocking and completes finished
// requests there, on the main thread. A request is an AsyncOperation, so a routine can
// `co_yield request;`, and it can also report through a callback.
//
// Errors are kept apart: a network error (no answer: refused, time-out, TLS, aborted, cut short)
// sets IsNetworkError(); an answer with a status of 400 or more sets IsHttpError(); Error() says
// what happened in either case. Certificates and host names are always checked, and plain http is
// refused except to loopback, also where a redirect leads. A request with a form or headers of its
// own follows redirects only within its origin; a redirect it may not follow ends it as a network
// error that says so, before anything is sent to the new place.
#include "platform/core/AsyncOperation.h"
// <cstddef> first: Image.h uses size_t without including it.
#include <cstddef>

#include "platform/core/Image.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

struct FormField {
    std::string name;
    std::string value;
};

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    // Form-encoded POST; fields go in the given order, names and values percent-encoded.
    static std::shared_ptr<WebRequest> Post(const std::string& url, std::vector<FormField> fields);
    ~WebRequest() override;

    // Before Send.
    WebRequest& SetHeader(const std::string& name, const std::string& value);
    // Stream the answer to this file instead of memory; the file appears whole only when the
    // transfer succeeds with a 2xx status (or a file:// read succeeds), else nothing is left.
    WebRequest& SaveToFile(const std::string& path);
    // Seconds to connect, and seconds of a stalled transfer (under 1 byte/s) before it is a
    // network error. Defaults 15 and 30.
    WebRequest& SetTimeouts(double connectSeconds, double stallSeconds);
    // Seconds the whole transfer may take, from Send to the last byte, before it is a network error
    // that says it timed out: a server that trickles bytes never trips the stall time-out. Unset, it
    // is the setting transferDeadlineSeconds (default 10, enough for any catalogue text); 0 means no
    // deadline. Large downloads (archives, videos) set a longer one of their own.
    WebRequest& SetDeadline(double seconds);
    // The most bytes the answer may have (0: no cap). Unset, it is the setting maxAnswerBytes
    // (default 1 MiB, enough for any account or hosting answer). A larger one ends as a network
    // error that says so (IsTooLarge), whether it comes to memory or to a file, and no more of it is
    // kept than the cap.
    WebRequest& SetMaxBytes(std::uint64_t bytes);
    // Called once, on the main thread, when the request completes (also after Abort).
    WebRequest& OnDone(std::function<void(WebRequest&)> callback);

    // Starts the transfer (it moves on in Http::Pump). Returns itself to chain or yield.
    std::shared_ptr<WebRequest> Send();
    // Stops the transfer; the request completes at once as a network error "Request aborted".
    void Abort();
    // Frees the transfer and the answer, aborting it when active. A request in flight is kept alive
    // by the client until it completes or is released, so a callback-only request needs no owner.
    void Release();

    const std::string& Url() const { return url_; }
    // Download progress 0..1 (0 while the size is unknown); 1 once done.
    float Progress() const override;
    std::uint64_t BytesReceived() const { return received_; }
    // Started, not done, not released.
    bool IsActiveTransfer() const { return started_ && !IsDone() && !released_; }
    bool IsNetworkError() const { return networkError_; }
    bool IsHttpError() const { return httpError_; }
    // A network error because a time-out (connect, stall or deadline) ran out.
    bool IsTimedOut() const { return timedOut_; }
    // A network error because the answer was larger than SetMaxBytes allows.
    bool IsTooLarge() const { return tooLarge_; }
    bool Succeeded() const { return IsDone() && !networkError_ && !httpError_; }
    const std::string& Error() const { return error_; }
    // 0 when no answer came (and for file:// reads).
    long StatusCode() const { return status_; }
    std::string ResponseHeader(const std::string& name) const;

    // The answer kept in memory (empty when it went to a file).
    const std::vector<std::uint8_t>& Bytes() const { return body_; }
    std::string Text() const { return std::string(body_.begin(), body_.end()); }
    // Moves the answer out (Bytes() is empty afterwards), so a large body is held once.
    std::vector<std::uint8_t> TakeBytes() { return std::move(body_); }
    // The answer decoded as a PNG/JPEG picture or as an MP3/OGG/WAV sound. False (the bytes stay
    // available) when it is not one.
    bool DecodeImage(Image& out, std::string* error = nullptr) const;
    bool DecodeAudio(AudioData& out, std::string* error = nullptr) const;

    struct Transfer; // the curl side

private:
    WebRequest() = default;
    friend class Http;
    void Finish(bool networkError, const std::string& error);
    // Why a redirect to target may not be followed ("" when it may).
    std::string RefusedRedirect(const std::string& target) const;

    std::string url_;
    bool post_ = false;
    std::string postBody_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::string filePath_;
    double connectTimeout_ = 15;
    double stallTimeout_ = 30;
    double deadline_ = -1;       // < 0: the setting
    std::int64_t maxBytes_ = -1; // < 0: the setting
    std::vector<std::function<void(WebRequest&)>> onDone_;

    std::unique_ptr<Transfer> transfer_;
    std::vector<std::uint8_t> body_;
    std::uint64_t received_ = 0;
    std::uint64_t expected_ = 0;
    long status_ = 0;
    bool started_ = false;
    bool released_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    std::string error_;
};

class Http {
public:
    // Moves every transfer on and completes the finished ones. Never blocks.
    static void Pump();
    // The same, turning again while the transfers bring something, for at most `budget`: the
    // frame's own pump.
    static void PumpFor(std::chrono::microseconds budget);
    // Moves the transfers on, waiting on their sockets, until `until` or until none is left
    // running, and completes those that end meanwhile. The frame loop's wait between frames.
    static void MoveUntil(std::chrono::steady_clock::time_point until);
    // Pumps (waiting on the sockets, at most a few milliseconds a turn) until the request is done
    // or the time runs out. For tests and tools; the app uses the frame loop.
    static bool PumpUntilDone(const std::shared_ptr<WebRequest>& request, double seconds);
    static size_t ActiveTransfers();

    // "Is the network reachable": false when the setting networkReachable is off ("0", false);
    // else true when the content server is on loopback or some non-loopback interface is up.
    static bool IsNetworkReachable();

    // Percent-encoding (RFC 3986 unreserved characters stay) of one path segment or form value.
    static std::string Escape(const std::string& text);
    // The URL without user info and query values, for logs.
    static std::string Redact(const std::string& url);
    static bool IsLoopbackUrl(const std::string& url);

private:
    // Completes the requests whose transfers have ended.
    static void CompleteFinished();
};

} // namespace platform::net
