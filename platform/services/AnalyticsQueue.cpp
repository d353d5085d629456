#include "platform/services/AnalyticsQueue.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace platform::services {

struct AnalyticsQueue::State {
    std::string service;
    std::shared_ptr<net::WebRequest> upload;
    std::size_t uploadLines = 0; // raw lines of the file that the running upload carries
    std::string countedPath;     // the file whose lines `lineCount` counts
    std::size_t lineCount = 0;
};

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text;
    if (!storage::Files::ReadText(path, text)) return lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines, std::size_t from) {
    if (from >= lines.size()) {
        storage::Files::Delete(path);
        return;
    }
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
    std::string error;
    if (!storage::Files::WriteText(path, text, &error))
        Log::Error("Cannot rewrite the analytics queue " + path + ": " + error);
}

long long NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string QueuePath(const std::string& service) {
    return storage::Folders::DataDir() + "/analytics/" + service + ".jsonl";
}

// The queue file's line count, counted once per file and then kept up to date by the appends.
std::size_t& CountedLines(AnalyticsQueue::State& s, const std::string& path) {
    if (s.countedPath != path) {
        s.countedPath = path;
        s.lineCount = ReadLines(path).size();
    }
    return s.lineCount;
}

void StartUpload(const std::shared_ptr<AnalyticsQueue::State>& state) {
    AnalyticsQueue::State& s = *state;
    if (s.upload) return;
    std::string url = Settings::GetString("analyticsCollectorUrl", "");
    if (url.empty()) return;
    std::string path = QueuePath(s.service);
    std::vector<std::string> lines = ReadLines(path);
    if (lines.empty()) return;

    std::size_t take = std::min(lines.size(), AnalyticsQueue::BatchSize);
    std::string batch = "[";
    bool first = true;
    for (std::size_t i = 0; i < take; ++i) {
        if (!nlohmann::json::accept(lines[i])) continue; // a cut line goes with the batch, unsent
        if (!first) batch += ",";
        batch += lines[i];
        first = false;
    }
    batch += "]";

    s.uploadLines = take;
    std::weak_ptr<AnalyticsQueue::State> weak = state;
    s.upload = net::WebRequest::Post(url, {{"service", s.service}, {"events", batch}});
    s.upload->SetHeader("Accept", "application/json");
    s.upload->OnDone([weak, path](net::WebRequest& request) {
        auto state = weak.lock();
        if (!state) return;
        // The completion callbacks run before the request counts as done, so ask for the errors.
        bool ok = !request.IsNetworkError() && !request.IsHttpError();
        std::size_t sent = state->uploadLines;
        state->upload.reset();
        state->uploadLines = 0;
        if (!ok) {
            // Kept for the next event's attempt: no retry loop against a collector that is down.
            Log::Warning("Analytics upload of " + state->service + " failed: " + request.Error());
            return;
        }
        std::vector<std::string> now = ReadLines(path);
        WriteLines(path, now, sent);
        state->countedPath = path;
        state->lineCount = now.size() > sent ? now.size() - sent : 0;
        StartUpload(state);
    });
    s.upload->Send();
}

} // namespace

AnalyticsQueue::AnalyticsQueue(std::string service) : state_(std::make_shared<State>()) {
    state_->service = std::move(service);
}

AnalyticsQueue::~AnalyticsQueue() {
    // The transfer may finish after we are gone; its callback then finds no state and does nothing.
    if (state_->upload) state_->upload->Release();
}

const std::string& AnalyticsQueue::Service() const { return state_->service; }

std::string AnalyticsQueue::Path() const { return QueuePath(state_->service); }

bool AnalyticsQueue::IsUploading() const { return state_->upload != nullptr; }

void AnalyticsQueue::AppendEvent(const std::string& title, const char* key, nlohmann::ordered_json payload) {
    nlohmann::ordered_json line;
    line["event"] = title;
    if (key) line[key] = std::move(payload);
    Append(std::move(line));
}

void AnalyticsQueue::Append(nlohmann::ordered_json event) {
    event["time"] = NowSeconds();
    std::string path = Path();
    storage::Files::CreateFolders(path.substr(0, path.rfind('/')));
    std::size_t& count = CountedLines(*state_, path);
    {
        // A line cut by a crash must not swallow the next one.
        bool cut = false;
        if (std::ifstream last(path, std::ios::binary | std::ios::ate); last && last.tellg() > 0) {
            last.seekg(-1, std::ios::end);
            cut = last.get() != '\n';
        }
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (cut) out << "\n";
        out << event.dump() << "\n";
        out.flush();
        if (!out) {
            Log::Error("Cannot write the analytics queue " + path);
            return;
        }
    }
    ++count;
    // While an upload runs the file's first lines are promised to it, so trimming waits.
    if (count > MaxQueued && !state_->upload) {
        std::vector<std::string> lines = ReadLines(path);
        std::size_t drop = lines.size() > MaxQueued ? lines.size() - MaxQueued : 0;
        WriteLines(path, lines, drop);
        count = lines.size() - drop;
    }
    Flush();
}

void AnalyticsQueue::Flush() { StartUpload(state_); }

std::vector<nlohmann::ordered_json> AnalyticsQueue::Pending() const {
    std::vector<nlohmann::ordered_json> out;
    for (const std::string& line : ReadLines(Path())) {
        auto parsed = ParseOrderedJson(line);
        if (!parsed.is_discarded()) out.push_back(std::move(parsed));
    }
    return out;
}

} // namespace platform::services
