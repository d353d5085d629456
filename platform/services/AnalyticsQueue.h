#pragma once
// The outgoing events of one analytics service on this desktop: one JSON object per line in a queue
// file of the persistent data folder ("analytics/<service>.jsonl"). When the setting
// analyticsCollectorUrl is set the queue is sent to it in batches, oldest first, one batch at a
// time, and a batch leaves the file only once the collector accepted it. With no URL nothing leaves
// the machine. The queue writes exactly the lines it is given: no account, device or install
// identifier is ever added here.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

class AnalyticsQueue {
public:
    // Lines per upload, and the most lines kept while nothing can be sent (the oldest go first).
    static constexpr std::size_t BatchSize = 50;
    static constexpr std::size_t MaxQueued = 5000;

    explicit AnalyticsQueue(std::string service);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Appends one event (the wall-clock second is added as "time") and starts an upload when one
    // can start.
    void Append(nlohmann::ordered_json event);
    // Appends {"event": title}, with {key: payload} after it when a key is given.
    void AppendEvent(const std::string& title, const char* key = nullptr, nlohmann::ordered_json payload = {});
    // Starts one batch upload when a collector is set, the queue is not empty and no upload runs.
    void Flush();
    bool IsUploading() const;

    const std::string& Service() const;
    // The queue file in the current data folder.
    std::string Path() const;
    // The queued events, oldest first; lines that do not read as JSON (a write cut by a crash) are
    // left out.
    std::vector<nlohmann::ordered_json> Pending() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace platform::services
