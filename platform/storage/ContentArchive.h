#pragma once
// A downloaded content archive: a zip holding "manifest.json" and the entries it names. The manifest
// maps each asset name to its record, or to a list of records when one name has several types:
//
//   { "StoryData": {"type": "json", "entry": "StoryData.json"},
//     "Page01":    {"type": "prefab", "entry": "pages/Page01.prefab.json"},
//     "Cover":     {"type": "sprite", "texture": "CoverTex", "rect": [0, 0, 256, 256], "pivot": [0.5, 0.5],
//                   "pixelsPerUnit": 100, "border": [24, 24, 24, 24]},
//     "Data":      [{"type": "json", "entry": "data.json"}, {"type": "texture", "entry": "data.png"}] }
//
// Records may carry any fields of their type; the type's loader reads them. Entries are read into
// memory only (never written to a path taken from the archive) and their sizes are bounded. A
// missing, truncated or corrupt file opens as none, with an error log.
#include "platform/core/AsyncOperation.h"
#include "platform/storage/AssetContainer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct zip;

namespace platform::storage {

class ContentArchive;

class ArchiveOpenOperation : public AsyncOperation {
public:
    // The opened archive, or none.
    const std::shared_ptr<ContentArchive>& Archive() const { return archive_; }
    const std::string& Error() const { return error_; }

private:
    friend class ContentArchive;
    std::shared_ptr<ContentArchive> archive_;
    std::string error_;
    void Finish(std::shared_ptr<ContentArchive> archive, std::string error) {
        archive_ = std::move(archive);
        error_ = std::move(error);
        Complete();
    }
};

class ContentArchive : public AssetContainer {
public:
    static constexpr size_t MaxEntries = 100000;
    static constexpr std::uint64_t MaxEntrySize = 512ull * 1024 * 1024;
    static constexpr std::uint64_t MaxManifestSize = 16ull * 1024 * 1024;

    // Opens now. None (with an error log and error set) when it cannot.
    static std::shared_ptr<ContentArchive> Open(const std::string& path, std::string& error);
    // Opens on the loading worker; completes on the main thread (AssetWorker::Pump).
    static std::shared_ptr<ArchiveOpenOperation> OpenAsync(const std::string& path);

    ~ContentArchive() override;

    const std::string& Path() const { return path_; }
    std::vector<std::string> Names(const std::string& type) override;
    // Every (name, type) of the manifest.
    std::vector<AssetRecord> Records() const;
    // The bytes of an entry by its path inside the zip (bounded). False when absent or unreadable.
    // Refuses an entry that declares more than limit bytes before reading any of it.
    bool ReadEntryBytes(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error,
                        std::uint64_t limit = MaxEntrySize);

    void Unload() override;
    std::string Describe() const override { return "the archive " + path_; }
    std::string Scheme() const override { return "archive"; }

    // The archive whose assets "archive:" references resolve to when no prefab-local resolver is
    // given (the content being played).
    static void SetCurrent(const std::shared_ptr<ContentArchive>& archive);
    static std::shared_ptr<ContentArchive> Current();
    // Makes "archive:" references resolve in the current archive.
    static void RegisterScheme();

protected:
    bool Locate(const std::string& name, const std::string& type, AssetRecord& out) override;
    bool ReadEntry(const AssetRecord& record, std::vector<std::uint8_t>& out, std::string& error) override;

private:
    ContentArchive() = default;
    static std::shared_ptr<ContentArchive> OpenQuietly(const std::string& path, std::string& error);
    bool ReadManifest(std::string& error);

    std::string path_;
    mutable std::mutex zipMutex_;
    zip* zip_ = nullptr;
    std::multimap<std::string, AssetRecord> records_; // by name; unchanged after opening
};

} // namespace platform::storage
