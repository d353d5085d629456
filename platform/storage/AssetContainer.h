#pragma once
// A source of named, typed assets: a content archive or the app's resources folder. Loads are cached
// so that every load of one (name, type) gives the same shared, mutable object until Unload. A
// missing asset gives none; a load that fails logs an error and gives none.
#include "platform/core/AsyncOperation.h"
#include "platform/core/Routine.h"
#include "platform/storage/AssetLoaders.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::storage {

class AssetLoadOperation : public AsyncOperation {
public:
    // The loaded asset, or none (missing, failed, or the container was unloaded meanwhile).
    const std::shared_ptr<Asset>& Result() const { return asset_; }
    template <typename T> std::shared_ptr<T> Get() const { return std::dynamic_pointer_cast<T>(asset_); }
    const std::string& Error() const { return error_; }
    // Called once on the main thread with the result (at once when already done).
    void OnLoaded(std::function<void(std::shared_ptr<Asset>)> callback) {
        OnCompleted([this, cb = std::move(callback)] { cb(asset_); });
    }

private:
    friend class AssetContainer;
    void Finish(std::shared_ptr<Asset> asset, std::string error) {
        asset_ = std::move(asset);
        error_ = std::move(error);
        Complete();
    }
    std::shared_ptr<Asset> asset_;
    std::string error_;
};

class AssetContainer : public std::enable_shared_from_this<AssetContainer> {
public:
    virtual ~AssetContainer() = default;
    AssetContainer() = default;
    AssetContainer(const AssetContainer&) = delete;
    AssetContainer& operator=(const AssetContainer&) = delete;

    // Loads now (main thread). None when the asset is absent or of another type.
    std::shared_ptr<Asset> Load(const std::string& name, const std::string& type);
    template <typename T> std::shared_ptr<T> Load(const std::string& name, const std::string& type) {
        return std::dynamic_pointer_cast<T>(Load(name, type));
    }
    // Reads and decodes on the loading worker; completes on the main thread in AssetWorker::Pump,
    // in the order the loads were asked for.
    std::shared_ptr<AssetLoadOperation> LoadAsync(const std::string& name, const std::string& type);
    // Every asset of a type, in name order.
    std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& type);
    bool Has(const std::string& name, const std::string& type);
    virtual std::vector<std::string> Names(const std::string& type) = 0;
    // The asset of (name, type) for a typed reference: the record whose type's loader makes wanted.
    std::shared_ptr<Asset> LoadFor(const std::string& name, const std::type_info& wanted, std::string& error);
    // A resolver for the core's asset references ("archive:Name") that looks in this container only.
    AssetResolver Resolver();

    // Forgets every loaded asset (they go once no one else holds them) and closes the container;
    // later loads give none.
    virtual void Unload();
    // Forgets the loaded assets of these types (every type when empty) that no one else holds, so
    // their memory goes; a later load reads them again as new objects. What is still held stays
    // the one shared object. An asset freed this way lets go of those it held (a sprite's texture),
    // which go too when they are of the given types.
    void UnloadUnused(const std::vector<std::string>& types = {});
    bool IsUnloaded() const { return unloaded_; }
    // The stored bytes of (name, type), read again (a picture that let its pixels go decodes
    // them from here when they are read). False once unloaded or when there is no such entry.
    bool ReadBytes(const std::string& name, const std::string& type, std::vector<std::uint8_t>& out,
                   std::string& error);
    // How the container names itself in logs.
    virtual std::string Describe() const = 0;
    // The address scheme of its assets ("archive", "res"): a loaded asset's address is scheme:name.
    virtual std::string Scheme() const = 0;

protected:
    // Both may run on the worker; implementations make them thread-safe.
    virtual bool Locate(const std::string& name, const std::string& type, AssetRecord& out) = 0;
    virtual bool ReadEntry(const AssetRecord& record, std::vector<std::uint8_t>& out, std::string& error) = 0;

private:
    struct Prepared {
        bool found = false;
        AssetRecord record;
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<void> value;
        std::string error;
    };
    Prepared Prepare(const std::string& name, const std::string& type, bool& cached); // never throws
    Prepared PrepareUnguarded(const std::string& name, const std::string& type, bool& cached);
    std::shared_ptr<Asset> Finish(const std::string& name, const std::string& type, Prepared& prepared);
    std::shared_ptr<Asset> Cached(const std::string& name, const std::string& type);

    std::mutex cacheMutex_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache_;
    std::vector<std::pair<std::string, std::string>> loading_; // guards against reference loops
    std::atomic<bool> unloaded_{false};

    friend class ResourceFolder;
};

// The one loading worker of the engine's storage, and the main-thread delivery of its results.
class AssetWorker {
public:
    // work runs on the worker and returns what must then run on the main thread.
    static void Post(std::function<std::function<void()>()> work);
    // Runs the finished jobs' main-thread parts, in the order the jobs were posted. The frame loop
    // calls it every frame.
    static void Pump();
    // Pumps until every posted job has been delivered or the time runs out (tests, shut-down).
    static bool PumpUntilIdle(double seconds);
    static size_t Pending();
    // A routine that pumps the deliveries every frame until op is done: a runtime without the I/O
    // facility (a tool, a test) has no frame loop doing it.
    static Routine Await(std::shared_ptr<AsyncOperation> op);
};

} // namespace platform::storage
