#pragma once
// Secrets of the user (the account token). They go to the desktop's Secret Service when one is
// reachable; without one, as command-line tools do without a keyring, they go to a file in the data
// folder that only the user may read (mode 0600), with one warning that says where. Never logged.
// All calls are synchronous; a missing entry reads as the empty text.
#include <memory>
#include <string>

namespace platform::storage {

class CredentialBackend {
public:
    virtual ~CredentialBackend() = default;
    virtual bool Get(const std::string& key, std::string& value) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual const char* Name() const = 0;
};

std::unique_ptr<CredentialBackend> MakeMemoryCredentialBackend();
// The user-only file in the data folder, read at every call.
std::unique_ptr<CredentialBackend> MakeUserFileCredentialBackend();
inline constexpr const char* kCredentialsFileName = "credentials.json";
// Where that file is for the data folder in use now.
std::string UserOnlyCredentialsFile();
// The Secret Service through libsecret, or none when no session bus or service answers.
std::unique_ptr<CredentialBackend> MakeSecretServiceBackend();

class Credentials {
public:
    static std::string Get(const std::string& key);
    static void Set(const std::string& key, const std::string& value);
    static void Remove(const std::string& key);
    // Replaces the backend (tests use the memory one). None goes back to choosing on next use.
    static void UseBackend(std::unique_ptr<CredentialBackend> backend);
    static const char* BackendName();
};

} // namespace platform::storage
