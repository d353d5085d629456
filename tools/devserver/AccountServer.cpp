/*
 * Serves a small account API on the devserver's HTTP server and keeps users, subscribers and
 * password-reset requests in SQLite. The constructor registers the routes, but they answer 503
 * until Open has set up the database. Each request then passes one gate that takes the lock,
 * checks the store and verifies the request signature before its handler runs. Handlers read form
 * parameters, talk to the database through a one-shot statement wrapper and reply in JSON. The
 * read-out methods at class level take the same lock, so they see the rows between requests, not
 * halfway through one.
 */
#include "tools/devserver/AccountServer.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

namespace devserver {

namespace {

// One row of users, filled by ReadAccount. Accounts made through a provider keep salt and hash
// empty, because that insert leaves both columns at their defaults.
struct Account {
    long long id = 0;
    std::string email;
    std::string token;
    std::string status;
    std::string salt;
    std::string hash;
};

// Writes two lowercase digits per byte, high half first: the byte 0xAF becomes "af", so the result
// is twice as long as the input.
std::string Hex(const unsigned char* bytes, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Returns two characters per random byte, so 16 bytes give 32 characters and 24 give 48. An empty
// result means the generator failed, and callers must check for it before storing the value.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return "";
    return Hex(buffer.data(), bytes);
}

// PBKDF2 with HMAC-SHA-256, giving 32 bytes as 64 hex characters, or an empty string on failure.
// The salt goes in as its hex text, not decoded to bytes; changing that, or the iteration count,
// makes stored hashes stop matching.
std::string PasswordHash(const std::string& password, const std::string& salt, int iterations) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        return "";
    return Hex(out, sizeof out);
}

// The sizes must be compared first, since CRYPTO_memcmp reads a.size() bytes from both sides. Its
// running time does not depend on where the contents differ, unlike that of ==.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path as the client sent it, percent-encoding included: that is what it signed.
std::string RawPath(const httplib::Request& req) { return req.target.substr(0, req.target.find('?')); }

// An absent parameter and an empty one look the same to callers, so their empty() checks cover
// both.
std::string Param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

// "Velmoro" + token in the authorisation header; empty when absent or of another form.
std::string HeaderToken(const httplib::Request& req) {
    const std::string value = req.get_header_value("DUVIDARADER");
    const std::string prefix = "Velmoro";
    // rfind with position 0 can match only at the start of the value: "Velmoroab12" gives "ab12",
    // while "xVelmoroab12" gives an empty string.
    return value.rfind(prefix, 0) == 0 ? value.substr(prefix.size()) : std::string();
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The id goes out as a string, and the profile fields are blank because the users table has no
// columns for them. Salt and hash are not passed in, so they cannot reach a reply.
nlohmann::json UserJson(long long id, const std::string& email, const std::string& token, const std::string& status) {
    return {{"user",
             {{"id", std::to_string(id)},
              {"email", email},
              {"full_name", ""},
              {"date_of_birth", ""},
              {"age", ""},
              {"gender", ""},
              {"token", token},
              {"status", status}}}};
}

// A small statement wrapper: bind texts in order, step, read columns.
class Statement {
public:
    // If the SQL fails to compile, stmt_ stays null, and Row and Run then return false instead of
    // stepping.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& Bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
        // SQLite copy the text, which is needed because callers pass temporaries such as
        // Lower(...) that are gone before the step.
        sqlite3_bind_text(stmt_, ++index_, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(long long number) {
        sqlite3_bind_int64(stmt_, ++index_, number);
        return *this;
    }
    // False means either no more rows or an error; callers cannot tell the two apart.
    bool Row() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // A NULL column reads as an empty string. The text is copied here because SQLite's pointer
        // is valid only until the next step or finalize.
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    // Counts up and is not reset, so a Statement serves one set of bindings; a second query needs
    // a new object.
    int index_ = 0;
};

// Expects a bound statement that has not been stepped, selecting id, email, token, status, salt,
// hash in exactly this order, because columns are read by position.
std::optional<Account> ReadAccount(Statement& statement) {
    if (!statement.Row()) return std::nullopt;
    Account account;
    account.id = statement.Int(0);
    account.email = statement.Text(1);
    account.token = statement.Text(2);
    account.status = statement.Text(3);
    account.salt = statement.Text(4);
    account.hash = statement.Text(5);
    return account;
}
} // namespace

// The handlers capture this object, so it must outlive the server's use of the routes. The dummy
// salt has the same 32-character length as a real one.
AccountServer::AccountServer(DevServer& server, Options options)
    : options_(std::move(options)), dummySalt_(RandomHex(16)) {
    AddRoutes(server);
}

std::string AccountServer::HashPassword(const std::string& password, const std::string& salt) const {
    // Counts each derivation. Registration and sign-in both call this from guarded handlers, so
    // the count changes under the lock.
    ++passwordHashes_;
    return PasswordHash(password, salt, options_.passwordIterations);
}

AccountServer::~AccountServer() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
}

bool AccountServer::Open(std::string& error) {
    std::lock_guard lock(mutex_);
    // A repeated call on an open store changes nothing and succeeds.
    if (db_) return true;
    // With no data folder set, the accounts live in memory and vanish when the connection closes.
    std::string path = ":memory:";
    if (!options_.dataDir.empty()) {
        if (!platform::storage::Files::CreateFolders(options_.dataDir)) {
            error = "cannot create the data folder " + options_.dataDir;
            return false;
        }
        ::chmod(options_.dataDir.c_str(), 0700);
        path = options_.dataDir + "/accounts.db";
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path;
        // sqlite3_open can hand back a handle even when it fails, and it has to be closed.
        // Resetting db_ to null keeps the routes at 503 and lets Open be tried again.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Limits the file to its owner before a new database receives its first account. The in-memory
    // name is skipped, as it is no file.
    if (path != ":memory:") ::chmod(path.c_str(), 0600);
    // IF NOT EXISTS keeps existing rows when a file is reopened. An empty provider marks an e-mail
    // account. The e-mail column is not unique, so an e-mail account and a social one may share an
    // address; token is unique, so a duplicate makes the insert fail.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL DEFAULT '',"
        " salt TEXT NOT NULL DEFAULT '', hash TEXT NOT NULL DEFAULT '', token TEXT NOT NULL UNIQUE,"
        " status TEXT NOT NULL DEFAULT 'active', provider TEXT NOT NULL DEFAULT '', uid TEXT NOT NULL DEFAULT '');"
        "CREATE TABLE IF NOT EXISTS subscribers (email TEXT, phone TEXT, name TEXT, address TEXT, provider TEXT,"
        " user_id TEXT);"
        "CREATE TABLE IF NOT EXISTS password_resets (email TEXT, requested_at INTEGER);";
    char* message = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "cannot create the tables";
        // SQLite allocates the message, so it is copied into error first and then released with
        // SQLite's own function.
        sqlite3_free(message);
        return false;
    }
    if (options_.signingString.empty())
        platform::Log::Warning("devserver: no request signing string is set: every account request is refused");
    return true;
}

// SHA-1 over the parts joined by dashes, as 40 hex characters. With token "ab", path "/p" and
// signing string "k" the text is "ab-/p-k"; with no token it is "/p-k", without a leading dash.
std::string AccountServer::Signature(const std::string& token, const std::string& path, const std::string& signing) {
    const std::string text = (token.empty() ? "" : token + "-") + path + "-" + signing;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

// Takes no lock and needs an open db_; the guarded wrapper provides both before SignatureValid
// gets here.
std::vector<std::string> AccountServer::AllTokens() const {
    std::vector<std::string> tokens;
    Statement all(db_, "SELECT token FROM users");
    while (all.Row()) tokens.push_back(all.Text(0));
    return tokens;
}

bool AccountServer::SignatureValid(const httplib::Request& req) const {
    // An empty signing string refuses everything, since otherwise signatures could be computed
    // from the path alone.
    if (options_.signingString.empty()) return false;
    const std::string secret = Param(req, "secret");
    if (secret.empty()) return false;
    const std::string path = RawPath(req);
    // The form without a token is tried first, which spares requests signed that way the read of
    // all stored tokens.
    if (SameText(Signature("", path, options_.signingString), secret)) return true;
    // Tokens named by the request come before the stored ones. They need not belong to an account:
    // a match shows knowledge of the signing string, not who the user is, so the user lookup route
    // compares tokens itself.
    std::vector<std::string> tokens{HeaderToken(req), Param(req, "token")};
    for (auto& token : AllTokens()) tokens.push_back(std::move(token));
    for (const auto& token : tokens) {
        // An empty token would only repeat the tokenless check above.
        if (!token.empty() && SameText(Signature(token, path, options_.signingString), secret)) return true;
    }
    return false;
}

std::vector<std::string> AccountServer::PasswordResets() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    if (!db_) return out;
    // Row order is insertion order here, so the oldest request comes first.
    Statement all(db_, "SELECT email FROM password_resets ORDER BY rowid");
    while (all.Row()) out.push_back(all.Text(0));
    return out;
}

std::vector<AccountServer::Subscriber> AccountServer::Subscribers() const {
    std::lock_guard lock(mutex_);
    std::vector<Subscriber> out;
    if (!db_) return out;
    // The column order must follow the order of Subscriber's members, because each row is
    // brace-initialised by position.
    Statement all(db_, "SELECT email, phone, name, address, provider, user_id FROM subscribers ORDER BY rowid");
    while (all.Row()) out.push_back({all.Text(0), all.Text(1), all.Text(2), all.Text(3), all.Text(4), all.Text(5)});
    return out;
}

std::string AccountServer::StoredPasswordHash(const std::string& email) const {
    std::lock_guard lock(mutex_);
    if (!db_) return "";
    Statement find(db_, "SELECT salt || ':' || hash FROM users WHERE email = ?");
    // Addresses are stored in lower case at registration, so the lookup has to fold case as well.
    find.Bind(Lower(email));
    return find.Row() ? find.Text(0) : "";
}

void AccountServer::AddRoutes(DevServer& server) {
    httplib::Server& http = server.Http();
    // Every handler holds the lock for its whole run: SQLite and the signature check see one state.
    auto guarded = [this](auto handler) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // This must precede the signature check, which queries db_ for the stored tokens.
            if (!db_) return Answer(res, 503, {{"error", "the account store is not open"}});
            if (!SignatureValid(req)) return Answer(res, 401, {{"error", "unauthorised"}});
            handler(req, res);
        };
    };

    // Registration by e-mail, or sign-in (creating the account once) by a social network's user id.
    http.Post("/api/users.json", guarded([this](const httplib::Request& req, httplib::Response& res) {
                  const std::string provider = Param(req, "auth[provider]");
                  const std::string email = Lower(Param(req, "user[email]"));
                  // A provider selects social sign-in, where any password sent is ignored; without
                  // one the request is an e-mail registration.
                  if (!provider.empty()) {
                      const std::string uid = Param(req, "auth[uid]");
                      if (provider != "facebook" || uid.empty())
                          return Answer(res, 422, {{"error", "unknown provider or id"}});
                      Statement find(
                          db_, "SELECT id, email, token, status, salt, hash FROM users WHERE provider = ? AND uid = ?");
                      find.Bind(provider).Bind(uid);
                      if (auto account = ReadAccount(find)) {
                          // Fills in an address only when none is stored, so a later sign-in with
                          // a different e-mail does not replace the first. The local copy is
                          // updated too, so that the reply agrees with the row.
                          if (account->email.empty() && !email.empty()) {
                              Statement update(db_, "UPDATE users SET email = ? WHERE id = ?");
                              update.Bind(email).Bind(account->id).Run();
                              account->email = email;
                          }
                          return Answer(res, 200,
                                        UserJson(account->id, account->email, account->token, account->status));
                      }
                      const std::string token = RandomHex(24);
                      Statement insert(db_, "INSERT INTO users (email, token, provider, uid) VALUES (?, ?, ?, ?)");
                      // The token test comes first, so a failed random generator stores nothing.
                      if (token.empty() || !insert.Bind(email).Bind(token).Bind(provider).Bind(uid).Run())
                          return Answer(res, 500, {{"error", "cannot store the account"}});
                      // The row id belongs to the connection's latest insert; the lock keeps
                      // another request from inserting in between. "active" repeats the column's
                      // default, so the two must change together.
                      return Answer(res, 200, UserJson(sqlite3_last_insert_rowid(db_), email, token, "active"));
                  }
                  const std::string password = Param(req, "user[password]");
                  if (email.empty() || password.empty())
                      return Answer(res, 422, {{"error", "e-mail and password are needed"}});
                  // Only e-mail accounts count as taken; a social account with the same address
                  // does not block registration. The lock spans this check and the insert below,
                  // so two requests cannot both find the address free.
                  Statement taken(db_, "SELECT id FROM users WHERE email = ? AND provider = ''");
                  taken.Bind(email);
                  if (taken.Row()) return Answer(res, 422, {{"errors", {{"email", {"has already been taken"}}}}});
                  const std::string salt = RandomHex(16);
                  const std::string hash = HashPassword(password, salt);
                  const std::string token = RandomHex(24);
                  Statement insert(db_, "INSERT INTO users (email, salt, hash, token) VALUES (?, ?, ?, ?)");
                  // Any empty value means a helper failed, and the insert is then skipped. Sign-in
                  // relies on this: no e-mail account is stored with an empty hash.
                  if (salt.empty() || hash.empty() || token.empty() ||
                      !insert.Bind(email).Bind(salt).Bind(hash).Bind(token).Run())
                      return Answer(res, 500, {{"error", "cannot store the account"}});
                  Answer(res, 200, UserJson(sqlite3_last_insert_rowid(db_), email, token, "active"));
              }));

    http.Post("/api/sessions.json", guarded([this](const httplib::Request& req, httplib::Response& res) {
                  Statement find(
                      db_, "SELECT id, email, token, status, salt, hash FROM users WHERE email = ? AND provider = ''");
                  find.Bind(Lower(Param(req, "user[email]")));
                  const auto account = ReadAccount(find);
                  // An unknown e-mail costs the same hash as a known one.
                  const std::string hash =
                      HashPassword(Param(req, "user[password]"), account ? account->salt : dummySalt_);
                  // Both failures give the same reply. If hashing itself fails, the empty result
                  // cannot equal a stored 64-character hash, so sign-in is refused.
                  if (!account || !SameText(hash, account->hash))
                      return Answer(res, 401, {{"error", "wrong e-mail or password"}});
                  Answer(res, 200, UserJson(account->id, account->email, account->token, account->status));
              }));

    http.Get(R"(/api/users/([^/]+)\.json)", guarded([this](const httplib::Request& req, httplib::Response& res) {
                 const std::string token = Param(req, "token");
                 // The token has to arrive twice, in the header and as a parameter, and both must
                 // agree before the database is read.
                 if (token.empty() || !SameText(HeaderToken(req), token))
                     return Answer(res, 401, {{"error", "unauthorised"}});
                 Statement find(db_, "SELECT id, email, token, status, salt, hash FROM users WHERE id = ?");
                 // The id is bound as text, and SQLite converts it for comparison with the INTEGER
                 // column: "7" finds user 7, while "abc" finds nothing and leads to 404.
                 find.Bind(std::string(req.matches[1]));
                 const auto account = ReadAccount(find);
                 if (!account) return Answer(res, 404, {{"error", "no such user"}});
                 // The requested account must own the token, so one user's valid token does not
                 // open another user's record.
                 if (!SameText(account->token, token)) return Answer(res, 401, {{"error", "unauthorised"}});
                 Answer(res, 200, UserJson(account->id, account->email, account->token, account->status));
             }));

    http.Post("/api/subscribers.json", guarded([this](const httplib::Request& req, httplib::Response& res) {
                  const std::string email = Param(req, "subscriber[email]");
                  if (email.empty()) return Answer(res, 422, {{"error", "an e-mail is needed"}});
                  std::string userId;
                  // The account link is optional: with no token, or one that matches no user, the
                  // subscriber is stored with an empty user id. SQLite turns the integer id into
                  // text when it is read.
                  if (const std::string token = HeaderToken(req); !token.empty()) {
                      Statement owner(db_, "SELECT id FROM users WHERE token = ?");
                      owner.Bind(token);
                      if (owner.Row()) userId = owner.Text(0);
                  }
                  Statement insert(
                      db_,
                      "INSERT INTO subscribers (email, phone, name, address, provider, user_id) VALUES (?, ?, ?, ?, "
                      "?, ?)");
                  // The binds must follow the column list, as they are numbered by call order. The
                  // e-mail is kept as typed, and repeated posts add further rows because the table
                  // has no unique column.
                  insert.Bind(email)
                      .Bind(Param(req, "subscriber[phone]"))
                      .Bind(Param(req, "subscriber[name]"))
                      .Bind(Param(req, "subscriber[address]"))
                      .Bind(Param(req, "subscriber[provider]"))
                      .Bind(userId)
                      .Run();
                  Answer(res, 200, {{"subscriber", {{"email", email}}}});
              }));

    // Recorded only: the devserver never sends mail.
    http.Post("/api/users/password.json", guarded([this](const httplib::Request& req, httplib::Response& res) {
                  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
                  Statement insert(db_, "INSERT INTO password_resets (email, requested_at) VALUES (?, ?)");
                  // The address is stored as sent, without a lookup in users, so the reply is the
                  // same whether or not an account exists. The time is in whole seconds since the
                  // epoch.
                  insert.Bind(Param(req, "user[email]")).Bind(static_cast<long long>(now)).Run();
                  platform::Log::Info("devserver: a password reset was requested (recorded; no mail is sent)");
                  Answer(res, 200, nlohmann::json::object());
              }));
}

} // namespace devserver
