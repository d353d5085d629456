/*
 * Serves assets out of a zip file opened read-only. OpenQuietly opens the zip and has ReadManifest
 * turn its manifest into records_; Open and OpenAsync wrap it with logging. Later requests find a
 * record with Locate and fetch its bytes through ReadEntryBytes, which is also how the manifest
 * itself is read. zip_ is used under zipMutex_ once the archive is open, and is null after Unload,
 * while records_ stays. A separate process-wide weak pointer names the archive that "archive:"
 * references go to.
 */
#include "platform/storage/ContentArchive.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <zip.h>

#include <algorithm>

namespace platform::storage {
namespace {

// Weak, so being current doesn't keep an archive alive: once its last owner lets go, Current gives
// null. Take CurrentMutex before touching it.
std::weak_ptr<ContentArchive>& CurrentArchive() {
    static std::weak_ptr<ContentArchive> current;
    return current;
}
std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

} // namespace

void ContentArchive::RegisterScheme() {
    Assets::RegisterScheme(
        "archive",
        [](const std::string& path, const std::type_info& wanted, std::string& error) -> std::shared_ptr<Asset> {
            auto archive = ContentArchive::Current();
            if (!archive) {
                error = "no content archive is in use for \"archive:" + path + "\"";
                return nullptr;
            }
            // The local shared pointer keeps the archive alive through the load, even if its owner
            // drops it meanwhile.
            return archive->LoadFor(path, wanted, error);
        });
}

// Logs nothing itself, so that OpenAsync can run it on the worker and log later in the completion
// step.
std::shared_ptr<ContentArchive> ContentArchive::OpenQuietly(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = std::string("cannot open the zip: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return nullptr;
    }
    // The constructor is private, so make_shared can't reach it. Once zip_ is set, the destructor
    // closes the zip on each early return below.
    std::shared_ptr<ContentArchive> archive(new ContentArchive());
    archive->path_ = path;
    archive->zip_ = z;
    if (zip_get_num_entries(z, 0) > static_cast<zip_int64_t>(MaxEntries)) {
        error = "too many entries";
        return nullptr;
    }
    if (!archive->ReadManifest(error)) return nullptr;
    return archive;
}

std::shared_ptr<ContentArchive> ContentArchive::Open(const std::string& path, std::string& error) {
    auto archive = OpenQuietly(path, error);
    if (!archive) Log::Error("Cannot open the content archive " + path + ": " + error);
    return archive;
}

std::shared_ptr<ArchiveOpenOperation> ContentArchive::OpenAsync(const std::string& path) {
    auto op = std::make_shared<ArchiveOpenOperation>();
    // The outer function does the slow opening; the one it returns logs and finishes the
    // operation. Both hold op, so it lives on even if the caller drops it.
    AssetWorker::Post([path, op]() -> std::function<void()> {
        auto error = std::make_shared<std::string>();
        auto archive = OpenQuietly(path, *error);
        return [op, archive, error, path] {
            if (!archive) Log::Error("Cannot open the content archive " + path + ": " + *error);
            op->Finish(archive, *error);
        };
    });
    return op;
}

ContentArchive::~ContentArchive() {
    std::lock_guard lock(zipMutex_);
    // Discarding closes the zip without writing anything back.
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
}

bool ContentArchive::ReadManifest(std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadEntryBytes("manifest.json", bytes, error, MaxManifestSize)) {
        error = "no readable manifest.json (" + error + ")";
        return false;
    }
    std::string why;
    auto manifest = ParseJson(AsText(bytes), &why);
    if (manifest.is_discarded()) {
        error = "manifest.json is not JSON: " + why;
        return false;
    }
    if (!manifest.is_object()) {
        error = "manifest.json is not a JSON object";
        return false;
    }
    for (auto& [name, value] : manifest.items()) {
        std::vector<nlohmann::json> list;
        // A lone record becomes a list of one, so both manifest forms share the loop below. A list
        // of two adds two entries to records_ under the same name; an empty list adds none.
        if (value.is_array()) list.assign(value.begin(), value.end());
        else list.push_back(value);
        for (auto& item : list) {
            // One bad record refuses the whole archive. A record without "entry" is accepted and
            // gets an empty entry path.
            if (!item.is_object() || !item.contains("type") || !item["type"].is_string() ||
                (item.contains("entry") && !item["entry"].is_string()) || name.empty()) {
                error = "manifest record \"" + name + "\" needs a name, a text \"type\" and an optional text \"entry\"";
                return false;
            }
            AssetRecord record;
            record.name = name;
            record.type = item["type"].get<std::string>();
            record.entry = item.value("entry", std::string());
            record.fields = item;
            records_.emplace(name, std::move(record));
        }
    }
    return true;
}

// The lock is held from lookup to close, because a zip handle and the files opened from it can't
// be used by several threads at once. On failure out is left empty and error is set.
bool ContentArchive::ReadEntryBytes(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error,
                                    std::uint64_t limit) {
    out.clear();
    std::lock_guard lock(zipMutex_);
    if (!zip_) {
        error = "the archive is unloaded";
        return false;
    }
    zip_int64_t index = zip_name_locate(zip_, entry.c_str(), 0);
    if (index < 0) {
        error = "no entry \"" + entry + "\"";
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "cannot read the size of \"" + entry + "\"";
        return false;
    }
    // Checked before the buffer is allocated. A caller's limit can only lower MaxEntrySize, not
    // raise it: the manifest is read with 16777216, so one declaring 16777217 bytes is refused.
    if (st.size > std::min(limit, MaxEntrySize)) {
        error = "entry \"" + entry + "\" declares " + std::to_string(st.size) + " bytes, more than the " +
                std::to_string(std::min(limit, MaxEntrySize)) + " allowed";
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = std::string("cannot open \"") + entry + "\": " + zip_strerror(zip_);
        return false;
    }
    out.resize(static_cast<size_t>(st.size));
    zip_uint64_t got = 0;
    bool ok = true;
    // A read may return fewer bytes than asked for. An entry declaring 10 bytes that gives 6 and
    // then 0 counts as damaged. An empty entry skips the loop.
    while (got < st.size) {
        zip_int64_t n = zip_fread(file, out.data() + got, st.size - got);
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<zip_uint64_t>(n);
    }
    // Reading on to the end makes the library check the entry's CRC.
    char extra;
    // Only 0 is good here: 1 means the entry holds more than it declared, a negative result means
    // the read failed.
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    // The error text belongs to the open file, so it is copied before the close.
    if (!ok) error = std::string("entry \"") + entry + "\" is damaged: " + zip_file_strerror(file);
    zip_fclose(file);
    if (!ok) out.clear();
    return ok;
}

// Needs no lock, since records_ doesn't change after opening. If a name has two records of the
// same type, the one listed first wins, as a multimap keeps equal keys in insertion order.
bool ContentArchive::Locate(const std::string& name, const std::string& type, AssetRecord& out) {
    auto [begin, end] = records_.equal_range(name);
    for (auto it = begin; it != end; ++it) {
        if (it->second.type == type) {
            out = it->second;
            return true;
        }
    }
    return false;
}

bool ContentArchive::ReadEntry(const AssetRecord& record, std::vector<std::uint8_t>& out, std::string& error) {
    return ReadEntryBytes(record.entry, out, error);
}

// Sorted by name. A name with two records of this type appears twice.
std::vector<std::string> ContentArchive::Names(const std::string& type) {
    std::vector<std::string> names;
    for (const auto& [name, record] : records_) {
        if (record.type == type) names.push_back(name);
    }
    return names;
}

std::vector<AssetRecord> ContentArchive::Records() const {
    std::vector<AssetRecord> all;
    for (const auto& entry : records_) all.push_back(entry.second);
    return all;
}

// The base class unloads first, before zipMutex_ is taken. Calling this again is harmless to the
// zip, because zip_ is null by then, and the destructor relies on the same check.
void ContentArchive::Unload() {
    AssetContainer::Unload();
    std::lock_guard lock(zipMutex_);
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
}

// A null archive clears the current one.
void ContentArchive::SetCurrent(const std::shared_ptr<ContentArchive>& archive) {
    std::lock_guard lock(CurrentMutex());
    CurrentArchive() = archive;
}

std::shared_ptr<ContentArchive> ContentArchive::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentArchive().lock();
}

} // namespace platform::storage
