/*
 * Keeps typed preferences in one SQLite table through four prepared statements that live as long
 * as the connection. Setters and deletes go through Write, getters and HasKey through ReadKind;
 * both try a statement at most twice, and between the tries a damaged file is moved aside and an
 * empty one opened. When reopening fails too, db_ stays null, writes do nothing and reads give the
 * fallback.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/storage/Folders.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <mutex>

namespace platform::storage {
namespace {

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB, 267, masks to
// 11, which is SQLITE_CORRUPT.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

} // namespace

PreferenceStore::PreferenceStore(const std::string& path) : path_(path) {
    // The message is copied into a string before the call closes the connection that owns it.
    if (!OpenFile()) MoveAsideAndReopen(db_ ? sqlite3_errmsg(db_) : "cannot open");
}

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
    // Statements go before their connection. Finalizing null does nothing, so this also works on a
    // half-opened store and when called again.
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::OpenFile() {
    Close();
    // Create the file readable by the user only: plain keys hold e-mail and name. SQLite gives its
    // WAL and shared-memory files the same mode.
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Only the creation and its mode matter here; a failed open is left for SQLite to report.
    if (fd >= 0) ::close(fd);
    // NOMUTEX leaves out SQLite's own lock on the connection, so calls on one store must not
    // overlap.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It stays in db_ so the caller
        // can read the error text, and the next Close frees it.
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL keeps a committed write whole through a kill; FULL syncs the log at every commit, so a
    // write also survives a power cut once the call has returned.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* check = nullptr;
    // A sound file gives the single row "ok", a damaged one gives rows of problems, so the first
    // row decides.
    bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return healthy && Prepare();
}

// The v2 prepare makes sqlite3_step return the specific error code, which IsDamage relies on. The
// upsert replaces kind together with value, so SetInt on a key that held text turns it into an
// integer key.
bool PreferenceStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) == SQLITE_OK;
}

void PreferenceStore::MoveAsideAndReopen(const std::string& why) {
    Close();
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path_ + ".damaged-" + std::to_string(stamp);
    Log::Error("The preference store " + path_ + " is damaged (" + why + "); moved aside to " + aside +
               " and starting a fresh one");
    ::rename(path_.c_str(), aside.c_str());
    // The log and shared-memory files belong to the old database and must not meet the fresh one
    // of the same name. They take the moved file's name, so "prefs.db-wal" becomes
    // "prefs.db.damaged-1700000000-wal" and still pairs with it. Either may be missing, and that
    // rename then just fails.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path_ + suffix;
        std::string to = aside + suffix;
        ::rename(from.c_str(), to.c_str());
    }
    if (!OpenFile()) {
        Log::Error("Cannot open a fresh preference store at " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "?"));
        // Closing sets db_ to null, the one sign by which Write, ReadKind and IsOpen know that
        // there is no store.
        Close();
    }
}

template <typename Bind> void PreferenceStore::Write(sqlite3_stmt* PreferenceStore::*stmt, Bind bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_) return;
        // The statement is looked up through the member pointer on each try, because recovery
        // finalizes the old statements and prepares new ones. For the same reason bind runs again
        // and must be repeatable.
        sqlite3_stmt* s = this->*stmt;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        bind(s);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE) return;
        if (IsDamage(rc) && attempt == 0) {
            MoveAsideAndReopen(sqlite3_errstr(rc));
            continue;
        }
        Log::Error(std::string("A preference write failed: ") + sqlite3_errstr(rc));
        return;
    }
}

// Kind 0 matches a value of whatever kind; the real kinds start at 1. The result is false for a
// missing key, another kind or an error, and read is not called then. It must copy what it needs,
// since the reset ends the life of the column data.
template <typename Read> bool PreferenceStore::ReadKind(const std::string& key, int kind, Read read) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_) return false;
        sqlite3_reset(select_);
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(select_);
        if (rc == SQLITE_ROW) {
            bool match = kind == 0 || sqlite3_column_int(select_, 0) == kind;
            if (match) read(select_);
            sqlite3_reset(select_);
            return match;
        }
        sqlite3_reset(select_);
        if (rc == SQLITE_DONE) return false;
        if (IsDamage(rc) && attempt == 0) {
            MoveAsideAndReopen(sqlite3_errstr(rc));
            // The fresh table is empty, so the second try normally finds no row and the caller
            // gets its fallback.
            continue;
        }
        Log::Error(std::string("A preference read failed: ") + sqlite3_errstr(rc));
        return false;
    }
    return false;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
    int value = fallback;
    ReadKind(key, KindInt, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 1); });
    return value;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) {
    float value = fallback;
    ReadKind(key, KindFloat, [&](sqlite3_stmt* s) { value = static_cast<float>(sqlite3_column_double(s, 1)); });
    return value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    ReadKind(key, KindText, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps
        // text with embedded NULs whole.
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return value;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Write(&PreferenceStore::upsert_, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, KindInt);
        sqlite3_bind_int(s, 3, value);
    });
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    Write(&PreferenceStore::upsert_, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, KindFloat);
        // Widening a finite float to double is exact, so GetFloat narrows it back to the same
        // value.
        sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Write(&PreferenceStore::upsert_, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, KindText);
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool PreferenceStore::HasKey(const std::string& key) {
    return ReadKind(key, 0, [](sqlite3_stmt*) {});
}

void PreferenceStore::DeleteKey(const std::string& key) {
    Write(&PreferenceStore::delete_, [&](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    });
}

void PreferenceStore::DeleteAll() {
    Write(&PreferenceStore::deleteAll_, [](sqlite3_stmt*) {});
}

namespace {
struct DefaultStore {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};
DefaultStore& Default() {
    static DefaultStore d;
    return d;
}
} // namespace

// The reference stays valid only until Close or until a call finds another data folder, as both
// destroy the store.
PreferenceStore& Preferences::Store() {
    DefaultStore& d = Default();
    std::lock_guard lock(d.mutex);
    std::string path = Folders::DataDir() + "/prefs.db";
    if (!d.store || d.store->Path() != path) {
        // The old store is closed before the new one opens.
        d.store.reset();
        d.store = std::make_unique<PreferenceStore>(path);
    }
    return *d.store;
}

void Preferences::Close() {
    DefaultStore& d = Default();
    std::lock_guard lock(d.mutex);
    d.store.reset();
}

} // namespace platform::storage
