#pragma once
// The account server's stand-in on the devserver: the six endpoints of the account API under
// "/api/", users kept in SQLite in the devserver's data folder (":memory:" without one), passwords
// stored as salted PBKDF2 hashes, every request's "secret" checked against the signing string
// (wrong or missing: 401) and the token checked on the user query. Password-reset requests are
// recorded; no mail ever leaves the machine.
//
// Signatures: SHA-1 hex of [token "-"] + signed path + "-" + signing string, where the signed path
// is the request's path exactly as sent (before "?"). A logged-in client signs with its token, so
// a signature made with any stored token is accepted as well.
#include "tools/devserver/DevServer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace devserver {

class AccountServer {
public:
    struct Options {
        std::string dataDir;       // holds accounts.db; empty keeps the accounts in memory
        std::string signingString; // empty refuses every account request
        int passwordIterations = 100000;
    };
    struct Subscriber {
        std::string email, phone, name, address, provider, userId;
    };

    // Adds the routes to `server`, which must not be started yet.
    AccountServer(DevServer& server, Options options);
    ~AccountServer();
    AccountServer(const AccountServer&) = delete;
    AccountServer& operator=(const AccountServer&) = delete;

    // Opens (or creates) the store. False with a reason when it cannot.
    bool Open(std::string& error);

    std::vector<std::string> PasswordResets() const;
    std::vector<Subscriber> Subscribers() const;
    // The stored password hash of an e-mail (tests check that no password is kept in the clear).
    std::string StoredPasswordHash(const std::string& email) const;

    // How many password hashes the server has worked out: a log-in costs one whether or not the
    // e-mail has an account, so its time does not tell which e-mails do.
    std::uint64_t PasswordHashes() const { return passwordHashes_.load(); }

    static std::string Signature(const std::string& token, const std::string& path, const std::string& signing);

private:
    void AddRoutes(DevServer& server);
    bool SignatureValid(const httplib::Request& req) const;
    std::vector<std::string> AllTokens() const;

    std::string HashPassword(const std::string& password, const std::string& salt) const;

    Options options_;
    mutable std::atomic<std::uint64_t> passwordHashes_{0};
    const std::string dummySalt_; // what an unknown e-mail's password is hashed with
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace devserver
