#pragma once
// The key/value preference store: one SQLite table of (key, kind, value) in the persistent data
// folder. Every write is its own committed transaction, so it is on the disk when the call returns,
// and a kill at any moment leaves each key at its old or its new value. A key holds one value; a
// typed read of a key that holds another kind gives the caller's default.
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::storage {

class PreferenceStore {
public:
    // Opens (or creates) the store at path. A damaged file is moved aside (path + ".damaged-<time>")
    // with an error log and a fresh store starts; the store is usable in every case.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0);
    std::string GetString(const std::string& key, const std::string& fallback = "");
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return db_ != nullptr; }

private:
    enum Kind { KindInt = 1, KindFloat = 2, KindText = 3 };
    bool OpenFile();
    void Close();
    void MoveAsideAndReopen(const std::string& why);
    bool Prepare();
    // Runs a write; on a damaged file it recovers once and retries.
    template <typename Bind> void Write(sqlite3_stmt* PreferenceStore::*stmt, Bind bind);
    template <typename Read> bool ReadKind(const std::string& key, int kind, Read read);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

// The app's store in the persistent data folder ("prefs.db"), opened on first use and reopened when
// the data folder setting changes (tests switch it).
class Preferences {
public:
    static PreferenceStore& Store();
    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0) { return Store().GetFloat(key, fallback); }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Closes the store (the next call opens it again).
    static void Close();
};

} // namespace platform::storage
