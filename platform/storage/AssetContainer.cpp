/*
 * Turns a name and type into one shared asset in two stages: Prepare finds the record, reads the
 * bytes and decodes them, then Finish builds the object through the type's loader and caches it.
 * Load runs both in the calling thread; LoadAsync runs the first on a single background thread and
 * leaves the second for Pump. Both threads consult the cache, so a mutex guards it, while loading_
 * belongs to Finish alone and has no lock.
 */
#include "platform/storage/AssetContainer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

namespace platform::storage {

std::shared_ptr<Asset> AssetContainer::Cached(const std::string& name, const std::string& type) {
    std::lock_guard lock(cacheMutex_);
    auto it = cache_.find({name, type});
    return it == cache_.end() ? nullptr : it->second;
}

// A loader's failure, whatever it throws (a JSON library's type_error for a field of the wrong
// type, a decoder's bad_alloc), is that asset's error: it must never reach the frame loop.
AssetContainer::Prepared AssetContainer::Prepare(const std::string& name, const std::string& type, bool& cached) {
    try {
        return PrepareUnguarded(name, type, cached);
    } catch (const std::exception& e) {
        Prepared p;
        // Marks the asset as present, so Finish logs the failure; with found false it would return
        // null without a word.
        p.found = true;
        p.error = e.what();
        return p;
    }
}

AssetContainer::Prepared AssetContainer::PrepareUnguarded(const std::string& name, const std::string& type,
                                                          bool& cached) {
    Prepared p;
    // A hit leaves found false and the rest empty, so callers must look at cached before they read
    // p as a missing asset.
    cached = Cached(name, type) != nullptr;
    if (cached || unloaded_) return p;
    if (!Locate(name, type, p.record)) return p;
    p.found = true;
    auto loader = AssetLoaders::Find(type);
    if (!loader || !loader->load) {
        p.error = "no loader for the type \"" + type + "\"";
        return p;
    }
    if (!p.record.entry.empty() && !ReadEntry(p.record, p.bytes, p.error)) return p;
    if (loader->prepare) {
        AssetSource source{p.record, p.bytes};
        p.value = loader->prepare(source, p.error);
        // Without an entry there is nothing to decode: the loader works from the record alone (a
        // sprite cut from a texture asset).
        if (!p.value && p.error.empty() && !p.record.entry.empty()) p.error = "cannot decode";
    }
    return p;
}

// The stage that makes the object. The cache is asked again because another load of the same key
// may have finished since Prepare; that object wins and the prepared data goes unused, which keeps
// one object per key.
std::shared_ptr<Asset> AssetContainer::Finish(const std::string& name, const std::string& type, Prepared& p) {
    if (unloaded_ || !p.found) return nullptr;
    if (auto hit = Cached(name, type)) return hit;
    // Looked up afresh, as the loader may have been replaced or unregistered since Prepare ran.
    auto loader = AssetLoaders::Find(type);
    if (p.error.empty() && (!loader || !loader->load)) p.error = "no loader for the type \"" + type + "\"";
    std::shared_ptr<Asset> asset;
    if (p.error.empty()) {
        auto key = std::make_pair(name, type);
        // loading_ holds the keys being built, outermost first. If A's loader loads B and B's
        // loads A, A is not cached yet but is found here, so the inner load fails instead of
        // recursing without end.
        if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
            p.error = "it refers to itself";
        } else {
            loading_.push_back(key);
            AssetSource source{p.record, p.bytes};
            try {
                asset = loader->load(source, p.value, *this, p.error);
            } catch (const std::exception& e) {
                asset = nullptr;
                p.error = e.what();
            }
            // Also reached after a caught exception: a key left behind would make later loads of
            // this asset fail as self-references.
            loading_.erase(std::find(loading_.begin(), loading_.end(), key));
        }
    }
    if (!asset) {
        Log::Error("Cannot load the " + type + " \"" + name + "\" from " + Describe() + ": " +
                   (p.error.empty() ? "the loader gave nothing" : p.error));
        return nullptr;
    }
    asset->name = name;
    asset->address = Scheme() + ":" + name;
    // Locked only after the loader has run, because a loader may call Load, which takes this same
    // non-recursive mutex in Cached.
    std::lock_guard lock(cacheMutex_);
    cache_[{name, type}] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetContainer::Load(const std::string& name, const std::string& type) {
    bool cached = false;
    Prepared p = Prepare(name, type, cached);
    if (cached) return Cached(name, type);
    return Finish(name, type, p);
}

std::shared_ptr<AssetLoadOperation> AssetContainer::LoadAsync(const std::string& name, const std::string& type) {
    auto op = std::make_shared<AssetLoadOperation>();
    // Held weakly so a queued load does not keep the container alive. The container must be owned
    // by a shared_ptr, or the weak pointer is empty and the operation ends with "the container is
    // gone".
    std::weak_ptr<AssetContainer> weak = weak_from_this();
    AssetWorker::Post([weak, name, type, op]() -> std::function<void()> {
        auto self = weak.lock();
        auto prepared = std::make_shared<Prepared>();
        bool cached = false;
        if (self) *prepared = self->Prepare(name, type, cached);
        return [weak, name, type, op, prepared] {
            auto self = weak.lock();
            if (!self) {
                op->Finish(nullptr, "the container is gone");
                return;
            }
            // Covers both a hit seen by the worker and an earlier delivery that built the same
            // asset in the meantime.
            std::shared_ptr<Asset> asset = self->Cached(name, type);
            if (!asset && !prepared->found && !self->unloaded_) {
                // Loaded and then dropped between the two steps, or the record is absent: try now.
                bool again = false;
                *prepared = self->Prepare(name, type, again);
                if (again) asset = self->Cached(name, type);
            }
            if (!asset) asset = self->Finish(name, type, *prepared);
            // Finish writes its failure into prepared->error, so loader errors reach the operation
            // as well as the log.
            op->Finish(asset, asset ? "" : (prepared->error.empty() ? "not found" : prepared->error));
        };
    });
    return op;
}

std::vector<std::shared_ptr<Asset>> AssetContainer::LoadAll(const std::string& type) {
    std::vector<std::shared_ptr<Asset>> all;
    for (const auto& name : Names(type)) {
        // Assets that fail to load are left out, so the result can be shorter than Names.
        if (auto asset = Load(name, type)) all.push_back(std::move(asset));
    }
    return all;
}

// Asks for the record only; true does not mean that the asset will load.
bool AssetContainer::Has(const std::string& name, const std::string& type) {
    AssetRecord record;
    return !unloaded_ && Locate(name, type, record);
}

std::shared_ptr<Asset> AssetContainer::LoadFor(const std::string& name, const std::type_info& wanted,
                                               std::string& error) {
    std::vector<std::string> types = AssetLoaders::TypesProducing(wanted);
    // TypesProducing matches exact types, so a request for the base class is widened here to every
    // registered type.
    if (wanted == typeid(Asset)) types = AssetLoaders::Types();
    for (const auto& type : types) {
        if (!Has(name, type)) continue;
        if (auto asset = Load(name, type)) return asset;
        // The first type with a record decides. If a name exists as both "json" and "text" and the
        // json fails, the text is not tried.
        error = "\"" + name + "\" of " + Describe() + " does not load as " + type;
        return nullptr;
    }
    error = "no asset \"" + name + "\" of the wanted type in " + Describe();
    return nullptr;
}

AssetResolver AssetContainer::Resolver() {
    std::weak_ptr<AssetContainer> weak = weak_from_this();
    return [weak](const std::string& path, const std::type_info& wanted, std::string& error) -> std::shared_ptr<Asset> {
        auto self = weak.lock();
        if (!self || self->IsUnloaded()) {
            error = "the container of \"" + path + "\" is unloaded";
            return nullptr;
        }
        return self->LoadFor(path, wanted, error);
    };
}

void AssetContainer::Unload() {
    unloaded_ = true;
    std::lock_guard lock(cacheMutex_);
    cache_.clear();
}

bool AssetContainer::ReadBytes(const std::string& name, const std::string& type, std::vector<std::uint8_t>& out,
                               std::string& error) {
    AssetRecord record;
    if (unloaded_ || !Locate(name, type, record) || record.entry.empty()) {
        error = "no stored entry for " + type + " '" + name + "'";
        return false;
    }
    return ReadEntry(record, out, error);
}

void AssetContainer::UnloadUnused(const std::vector<std::string>& types) {
    std::vector<std::shared_ptr<Asset>> dropped;
    // Repeats because dropping one asset can release another. A texture held by the cache and a
    // sprite has a count of 2: pass one drops the sprite, pass two the texture, and pass three
    // finds nothing and ends the loop.
    for (bool more = true; more;) {
        more = false;
        {
            std::lock_guard lock(cacheMutex_);
            for (auto it = cache_.begin(); it != cache_.end();) {
                const bool wanted =
                    types.empty() || std::find(types.begin(), types.end(), it->first.second) != types.end();
                // A count of 1 means that only the cache holds it, and no one can get a new
                // reference through Cached while the lock is held.
                if (wanted && it->second.use_count() == 1) {
                    dropped.push_back(std::move(it->second));
                    it = cache_.erase(it);
                    more = true;
                } else {
                    ++it;
                }
            }
        }
        // Destroyed outside the lock: an asset's destructor may reach back into the container.
        dropped.clear();
    }
}

// ---- the loading worker ------------------------------------------------------------------------

namespace {

// One thread, started by the first Post, takes jobs in order. Each job moves from jobs_ to done_
// and is then delivered by Pump; pending_ counts it from Post until its delivery has returned.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // Waits for the job in progress; jobs still queued are discarded.
        if (thread_.joinable()) thread_.join();
    }

    void Post(std::function<std::function<void()>()> work) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        jobs_.push_back(std::move(work));
        ++pending_;
        wake_.notify_one();
    }

    void Pump() {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            // Taken out in one swap so deliveries run without the mutex; a callback that starts
            // another load would otherwise deadlock in Post.
            ready.swap(done_);
        }
        for (auto& deliver : ready) {
            if (deliver) deliver();
            std::lock_guard lock(mutex_);
            // Lowered after the delivery, so a count of zero means the callbacks have run too.
            --pending_;
        }
    }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

private:
    void Run() {
        for (;;) {
            std::function<std::function<void()>()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::function<void()> deliver;
            try {
                deliver = job();
            } catch (const std::exception& e) {
                Log::Error(std::string("A loading job failed: ") + e.what());
            }
            std::lock_guard lock(mutex_);
            // Pushed even when the job threw and deliver is empty, since Pump lowers pending_ once
            // per entry.
            done_.push_back(std::move(deliver));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<std::function<void()>()>> jobs_;
    std::deque<std::function<void()>> done_;
    size_t pending_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

} // namespace

void AssetWorker::Post(std::function<std::function<void()>()> work) { TheWorker().Post(std::move(work)); }
void AssetWorker::Pump() { TheWorker().Pump(); }
size_t AssetWorker::Pending() { return TheWorker().Pending(); }

Routine AssetWorker::Await(std::shared_ptr<AsyncOperation> op) {
    while (op && !op->IsDone()) {
        Pump();
        // Pump may just have completed op; checking here saves a further frame of waiting.
        if (op->IsDone()) break;
        co_yield nullptr;
    }
}

bool AssetWorker::PumpUntilIdle(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Pending() > 0) {
        Pump();
        if (Pending() == 0) break;
        // Checked after pumping, so even a limit of 0 seconds delivers what is ready once. A slow
        // delivery can overrun the limit, as it is not interrupted.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace platform::storage
