/*
 * Keeps named secrets behind one process-wide backend, picked at first use: the desktop secret
 * service if it answers a probe, else a JSON file only the user can read. The Credentials
 * functions lock State::mutex, get the backend from Backend and forward the call. When a store
 * fails, Set swaps in a memory backend for the rest of the run. UseBackend can replace the choice
 * at any time.
 */
#include "platform/storage/Credentials.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <mutex>

namespace platform::storage {
namespace {

// Values last only as long as the object. Removing an unknown key still counts as success.
class MemoryBackend : public CredentialBackend {
public:
    bool Get(const std::string& key, std::string& value) override {
        auto it = values_.find(key);
        if (it == values_.end()) return false;
        value = it->second;
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        values_.erase(key);
        return true;
    }
    const char* Name() const override { return "memory"; }

private:
    std::map<std::string, std::string> values_;
};

// Without a keyring, as command-line tools do: one file in the data folder that only the user
// may read or write (mode 0600, in a folder of mode 0700), replaced whole at every change. It is
// read at each call, so a new run, or another data folder, finds what was stored there.
class UserFileBackend : public CredentialBackend {
public:
    bool Get(const std::string& key, std::string& value) override {
        const nlohmann::json entries = Read();
        const auto found = entries.find(key);
        // An entry that isn't a string is treated as absent.
        if (found == entries.end() || !found->is_string()) return false;
        value = found->get<std::string>();
        return true;
    }
    // Reads the whole file, changes one key and writes everything back, so the other keys survive.
    // Nothing here locks; Credentials holds State::mutex around the call.
    bool Set(const std::string& key, const std::string& value) override {
        nlohmann::json entries = Read();
        entries[key] = value;
        return Write(entries);
    }
    bool Remove(const std::string& key) override {
        nlohmann::json entries = Read();
        if (!entries.contains(key)) return true;
        entries.erase(key);
        return Write(entries);
    }
    const char* Name() const override { return "user-only file"; }

private:
    static std::string Path() { return UserOnlyCredentialsFile(); }
    // A missing file, text that doesn't parse and JSON that isn't an object all give an empty
    // object, so callers can look up keys without checking.
    static nlohmann::json Read() {
        std::string text;
        if (!Files::ReadText(Path(), text)) return nlohmann::json::object();
        nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
        return entries.is_object() ? entries : nlohmann::json::object();
    }
    static bool Write(const nlohmann::json& entries) {
        // The temporary file is made 0600 from the start, so the secret is never readable by
        // others, not even for a moment; then it is renamed over the old file.
        const std::string target = Path();
        const std::string temp = target + ".tmp";
        ::unlink(temp.c_str());
        // O_EXCL refuses a name that already exists, which is why a leftover temporary file is
        // unlinked first. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) return false;
        const std::string text = entries.dump();
        // The umask can take bits away from the mode given to open; this sets exactly 0600.
        bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
        // A write may take only part of the text, so it goes on from done until all is written.
        for (size_t done = 0; ok && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) ok = false;
            else done += static_cast<size_t>(n);
        }
        // Flushed before the rename, so that a crash can't leave the new name on unwritten data.
        // The calls stand left of && ok so that they run after a failed write too; otherwise the
        // descriptor would stay open.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        // After a failure the rename isn't tried, so the old file stays as it was.
        if (!ok || !Files::Rename(temp, target)) {
            ::unlink(temp.c_str());
            return false;
        }
        return true;
    }
};

// Items are found by the single attribute "key". With no flags set, the schema name must match
// too, so another program's item with the same key isn't picked up. The null name ends the
// attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.velmoro.Credentials",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

class SecretServiceBackend : public CredentialBackend {
public:
    bool Get(const std::string& key, std::string& value) override {
        GError* error = nullptr;
        // Attributes are passed as name and value pairs ended by nullptr. No error and a null
        // result means that no such item exists.
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            return false;
        }
        if (!found) return false;
        value = found;
        // The string belongs to libsecret's allocator, so it is copied first and then freed with
        // the matching function, which also wipes it.
        secret_password_free(found);
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        GError* error = nullptr;
        std::string label = "Velmoro " + key;
        // An item already stored under this key is updated instead of doubled. The label is only
        // for display in keyring tools.
        bool ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                             &error, "key", key.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            ok = false;
        }
        return ok;
    }
    bool Remove(const std::string& key) override {
        GError* error = nullptr;
        // The return value is ignored because false without an error just means nothing matched,
        // which counts as removed, as in the other backends.
        secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    }
    const char* Name() const override { return "secret service"; }
};

// backend is null until first use. The mutex covers the backend's own calls as well as the
// pointer.
struct State {
    std::mutex mutex;
    std::unique_ptr<CredentialBackend> backend;
};

State& TheState() {
    static State s;
    return s;
}

// The caller must hold s.mutex. The choice is made once and kept, so the warning isn't repeated at
// each call, and a backend given to UseBackend beforehand means the secret service is never
// contacted here.
CredentialBackend& Backend(State& s) {
    if (!s.backend) {
        s.backend = MakeSecretServiceBackend();
        if (!s.backend) {
            Log::Warning("No secret service is reachable: the account token is kept in " + UserOnlyCredentialsFile() +
                         ", readable by this user only");
            s.backend = MakeUserFileCredentialBackend();
        }
    }
    return *s.backend;
}

} // namespace

std::unique_ptr<CredentialBackend> MakeMemoryCredentialBackend() { return std::make_unique<MemoryBackend>(); }

std::unique_ptr<CredentialBackend> MakeUserFileCredentialBackend() { return std::make_unique<UserFileBackend>(); }

std::string UserOnlyCredentialsFile() { return Folders::DataDir() + "/" + kCredentialsFileName; }

std::unique_ptr<CredentialBackend> MakeSecretServiceBackend() {
    // Without a session bus, libsecret would try to start one; there is nothing to reach then.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return nullptr;
    GError* error = nullptr;
    // Only tests that a session can be opened. The reference is dropped below, since the password
    // functions find the service themselves.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error || !service) {
        if (error) g_error_free(error);
        if (service) g_object_unref(service);
        return nullptr;
    }
    g_object_unref(service);
    // A probe read tells whether a service really answers (the bus may have none).
    auto backend = std::make_unique<SecretServiceBackend>();
    GError* probeError = nullptr;
    gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &probeError, "key", "velmoro::probe", nullptr);
    if (probe) secret_password_free(probe);
    // Only an error rules the service out; finding no item under the probe key is the normal
    // answer.
    if (probeError) {
        g_error_free(probeError);
        return nullptr;
    }
    return backend;
}

// An absent key, a failed read and a stored empty value all give an empty string.
std::string Credentials::Get(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string value;
    return Backend(s).Get(key, value) ? value : std::string();
}

void Credentials::Set(const std::string& key, const std::string& value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Uses Backend(s).Name() and not BackendName(), which would lock the same non-recursive mutex
    // again and hang.
    if (!Backend(s).Set(key, value)) {
        Log::Warning("Cannot store the credential \"" + key + "\" in the " + Backend(s).Name() +
                     "; keeping it in memory for this run only");
        auto memory = MakeMemoryCredentialBackend();
        memory->Set(key, value);
        // From here on all keys, not just this one, go to the memory backend.
        s.backend = std::move(memory);
    }
}

void Credentials::Remove(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Backend(s).Remove(key);
}

// Passing null makes the next call choose a backend afresh.
void Credentials::UseBackend(std::unique_ptr<CredentialBackend> backend) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.backend = std::move(backend);
}

// Makes the choice if none was made yet, so it may contact the secret service.
const char* Credentials::BackendName() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return Backend(s).Name();
}

} // namespace platform::storage
