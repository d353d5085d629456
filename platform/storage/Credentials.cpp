/*
 * Stores small secrets by key through a replaceable backend: the desktop's Secret Service, or a
 * map in memory. The backend is chosen on first use and kept in one shared State, whose mutex each
 * Credentials call holds from start to end. When storing fails, the memory backend takes over for
 * that value and for later calls.
 */
#include "platform/storage/Credentials.h"

#include "platform/core/Log.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace platform::storage {
namespace {

// Has no lock of its own: calls through Credentials are serialized by the State mutex. The values
// vanish with the object.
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

// Entries are found by the one attribute "key"; the null name ends the attribute list. The schema
// is static because libsecret receives its address on each call.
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
    // A missing entry comes back as null without an error, and a failed lookup sets the error.
    // Both give false and leave value untouched.
    bool Get(const std::string& key, std::string& value) override {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            return false;
        }
        if (!found) return false;
        // Copied first, because libsecret owns the found text until the free below.
        value = found;
        secret_password_free(found);
        return true;
    }
    bool Set(const std::string& key, const std::string& value) override {
        GError* error = nullptr;
        // The label is the readable title that keyring programs show, so it carries the key and
        // not the secret.
        std::string label = "Velmoro " + key;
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
        // The result is ignored because it is also false when nothing matched. Only an error
        // counts as failure, so removing an absent key succeeds, as in the memory backend.
        secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    }
    const char* Name() const override { return "secret service"; }
};

// The mutex guards both the choice of backend and its use. Secret Service calls are synchronous,
// so other threads wait while one is under way.
struct State {
    std::mutex mutex;
    std::unique_ptr<CredentialBackend> backend;
};

State& TheState() {
    static State s;
    return s;
}

// Call with s.mutex held. The choice is made once and stays until UseBackend or a failed Set
// replaces it, so the warning is not repeated on each call.
CredentialBackend& Backend(State& s) {
    if (!s.backend) {
        s.backend = MakeSecretServiceBackend();
        if (!s.backend) {
            Log::Warning("No secret service is reachable: the account token is kept in memory for this run only");
            s.backend = MakeMemoryCredentialBackend();
        }
    }
    return *s.backend;
}

} // namespace

std::unique_ptr<CredentialBackend> MakeMemoryCredentialBackend() { return std::make_unique<MemoryBackend>(); }

std::unique_ptr<CredentialBackend> MakeSecretServiceBackend() {
    // Without a session bus, libsecret would try to start one; there is nothing to reach then.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as no bus.
    if (!bus || !*bus) return nullptr;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error || !service) {
        if (error) g_error_free(error);
        if (service) g_object_unref(service);
        return nullptr;
    }
    // Only our reference is dropped; the connection was opened to see whether it can be, and the
    // password calls obtain the service themselves.
    g_object_unref(service);
    // A probe read tells whether a service really answers (the bus may have none).
    auto backend = std::make_unique<SecretServiceBackend>();
    GError* probeError = nullptr;
    // Finding nothing is the normal answer and passes; only an error rules the service out.
    gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &probeError, "key", "velmoro::probe", nullptr);
    if (probe) secret_password_free(probe);
    if (probeError) {
        g_error_free(probeError);
        return nullptr;
    }
    return backend;
}

// A failed lookup and a missing entry look the same to the caller: both give the empty text.
std::string Credentials::Get(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    std::string value;
    return Backend(s).Get(key, value) ? value : std::string();
}

// Returns nothing, so the log is the only sign that a value was not stored durably.
void Credentials::Set(const std::string& key, const std::string& value) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!Backend(s).Set(key, value)) {
        // Names the key and the backend but not the value. It runs before the swap below, so it
        // reports the backend that failed.
        Log::Warning("Cannot store the credential \"" + key + "\" in the " + Backend(s).Name() +
                     "; keeping it in memory for this run only");
        auto memory = MakeMemoryCredentialBackend();
        memory->Set(key, value);
        // Destroys the failed backend. Later calls go to memory, where only this key is present so
        // far.
        s.backend = std::move(memory);
    }
}

void Credentials::Remove(const std::string& key) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    Backend(s).Remove(key);
}

// The old backend is destroyed under the lock, so no call can still be using it.
void Credentials::UseBackend(std::unique_ptr<CredentialBackend> backend) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.backend = std::move(backend);
}

// May itself trigger the choice of backend, and so block on the Secret Service. The pointer is
// used after the lock is released; the backends here return literals, and another backend must
// return text that outlives it.
const char* Credentials::BackendName() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return Backend(s).Name();
}

} // namespace platform::storage
