#pragma once
// The development server: a stand-in for the content server on loopback (and, later, the account
// server and the other peers), for development, the demo and the tests. It serves a folder by URL
// path (the query is ignored, as a static file host does), logs every request, records them for
// tests, and can be told per path to answer with a status, to wait before answering, to send an
// answer slowly, to cut it short after some bytes, or to answer with a body of its own (garbage, a
// portal page, an oversized answer).
//
// Rules can be given in code, on the command line ("--fail /a.json=500") or at run time:
//   POST /__control/rules  (form: path, status, delay, cut, rate, body)   DELETE /__control/rules
//   GET  /__control/requests  (the recorded requests as JSON)
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

struct Rule {
    std::string path;             // exact URL path ("/engine-2-assets/API/Tags/all.json")
    int status = 0;               // answer with this status and no file (0: serve normally)
    double delaySeconds = 0;      // wait this long before answering
    long long cutAfterBytes = -1; // announce the whole size, then close after this many bytes
    double bytesPerSecond = 0;    // send the file at most this fast (0: as fast as possible)
    bool replaceBody = false;     // answer 200 with body instead of the file (a broken or huge answer)
    std::string body{};
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query; // as sent, without "?"
    std::string body;
    std::multimap<std::string, std::string> headers; // names as sent
    std::multimap<std::string, std::string> params;  // query and form fields, decoded
    int status = 0;
    std::string Header(const std::string& name) const;
};

class DevServer {
public:
    struct Options {
        std::string root; // the content folder
        int port = 0;     // 0: a free port
    };
    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and starts serving on a thread of its own.
    bool Start(std::string& error);
    void Stop();
    int Port() const { return port_; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void AddRule(const Rule& rule);
    void ClearRules();
    // "PATH=VALUE" for one kind: "status", "delay", "cut", "rate", "body" (VALUE is the text).
    static bool ParseRule(const std::string& kind, const std::string& text, Rule& out);

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
    void ClearRequests();

    // For the other stand-ins: routes added before Start win over the file serving.
    httplib::Server& Http() { return server_; }

private:
    bool FindRule(const std::string& path, Rule& out) const;
    bool Wait(double seconds); // false when the server stops meanwhile
    void ServeFile(const httplib::Request& req, httplib::Response& res);
    void Record(const httplib::Request& req, const httplib::Response& res);

    Options options_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    bool running_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopWake_;
    bool stopping_ = false;
    std::map<std::string, Rule> rules_;
    std::vector<RecordedRequest> requests_;
};

} // namespace devserver
