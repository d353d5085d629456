#include "app/accounts/APIMaster.h"

#include "app/accounts/AccountSession.h"
#include "app/foundation/base/RoutineWithResult.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/Sha1.h"
#include "platform/net/WebRequest.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

using platform::net::FormField;
using platform::net::WebRequest;

namespace {

// Releases the request when the routine ends, and also when it is abandoned half way.
struct RequestRelease {
    // Shared with the routine that waits on the request. As a local of a coroutine, this guard is
    // destroyed with the coroutine's frame, which is what covers a routine dropped during its
    // wait.
    std::shared_ptr<WebRequest> request;
    ~RequestRelease() {
        if (request) request->Release();
    }
};

// Every request of the account API asks for JSON; the user query and a logged-in contact record
// also carry the current user's token.
std::shared_ptr<WebRequest> Prepare(std::shared_ptr<WebRequest> request, bool authorised) {
    request->SetHeader("Accept", "application/json");
    if (authorised) request->SetHeader(APIMaster::API_AUTHORIZATION_KEY, "Velmoro" + AccountSession::Current().Token());
    return request;
}

// The address a request is sent to. It shares its version prefix with SignedPath, so both must be
// given the same relative path or the signature covers another path than the one requested.
std::string Url(const std::string& relativePath) {
    return APIMaster::APIBaseURL() + APIMaster::APIBaseVersion + relativePath;
}

// The signed part leaves out the origin: "users.json" is signed as "/api/users.json" whichever
// server is set.
std::string SignedPath(const std::string& relativePath) { return APIMaster::APIBaseVersion + relativePath; }

// A JSON value as the answer's text members take it: text as it is, a number as its decimal text,
// null as empty. Anything else does not read, nor does a text longer than any member can be (it
// would be stored in the preferences as it is).
constexpr size_t kMaxMemberBytes = 4096;

bool ReadText(const nlohmann::json& value, std::string& out) {
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxMemberBytes) return false;
    if (value.is_string()) out = value.get<std::string>();
    else if (value.is_number_integer()) out = value.dump();
    else if (value.is_number_float()) out = value.dump();
    else if (value.is_null()) out.clear();
    else return false;
    return true;
}

// The whole text as a decimal 32-bit integer, an optional sign included; anything else gives none.
bool ParseInt32(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
    if (*begin == '+') ++begin;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Requiring ptr to reach the end refuses "12a", and ec refuses both text without digits and
    // values out of range such as "2147483648". `out` keeps its old value on each failure.
    if (ec != std::errc() || ptr != end || begin == end) return false;
    out = value;
    return true;
}

} // namespace

bool APIMaster::UserJson::FromJson(std::string_view json, UserJson& out) {
    const nlohmann::json user = platform::ParseJson(json);
    if (!user.is_object()) return false;
    out = UserJson{};
    const std::pair<const char*, std::string*> members[] = {
        {"email", &out.email}, {"full_name", &out.full_name}, {"date_of_birth", &out.date_of_birth},
        {"age", &out.age},     {"gender", &out.gender},       {"token", &out.token},
        {"id", &out.id},       {"status", &out.status}};
    for (const auto& [name, member] : members) {
        auto it = user.find(name);
        if (it != user.end() && !ReadText(*it, *member)) return false;
    }
    return true;
}

UserPtr APIMaster::UserJson::Convert() const {
    auto user = std::make_shared<User>();
    user->token = token;
    user->id = id;
    user->email = email;
    // Only the exact text "active" counts; an empty or absent status makes the user inactive.
    user->isActive = status == "active";
    int parsed = 0;
    // An age that is no whole number leaves the default of User in place. The name, birth date and
    // gender that were read are not carried over.
    if (ParseInt32(age, parsed)) user->age = parsed;
    return user;
}

std::string APIMaster::APIBaseURL() {
    // Slashes at the end are dropped because APIBaseVersion brings its own: "host//" becomes
    // "host", and the joined address has a single slash before "api".
    std::string origin = platform::Settings::GetString("accountServerBaseUrl");
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    return origin;
}

std::string APIMaster::SigningString() {
    std::string signing = platform::Settings::GetString("requestSigningString");
    if (signing.empty()) {
        // Said once a run: every signed request is refused until the setting is given.
        static bool warned = false;
        if (!warned) {
            warned = true;
            platform::Log::Warning(
                "The request signing string (setting requestSigningString, VELMORO_REQUEST_SIGNING_STRING) is "
                "not set: the account server will refuse every account request");
        }
    }
    return signing;
}

std::string APIMaster::Hash(const std::string& input) { return platform::net::Sha1Hex(input); }

std::string APIMaster::GenerateSecret(const std::string& uri) {
    AccountSession& session = AccountSession::Current();
    const std::string prefix = session.IsLoggedIn() ? session.Token() + "-" : std::string();
    return Hash(prefix + uri + "-" + SigningString());
}

// Walks the query pair by pair and keeps order and separators: "/x?token=abc&id=5&secret=9f"
// becomes "/x?token=***&id=5&secret=***". A new query parameter that holds a secret must be added
// to the name check below.
std::string APIMaster::LogSafeUrl(const std::string& url) {
    const auto query = url.find('?');
    if (query == std::string::npos) return url;
    std::string out = url.substr(0, query + 1);
    size_t start = query + 1;
    // Equality is allowed so that an empty last pair, as after a closing "&" or a bare "?", still
    // passes through the break below.
    while (start <= url.size()) {
        size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(start, end - start);
        const auto eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        if (eq != std::string::npos && (name == "token" || name == "secret")) out += name + "=***";
        else out += pair;
        if (end == url.size()) break;
        out += '&';
        start = end + 1;
    }
    return out;
}

platform::Routine APIMaster::CreateUser(std::string email, std::string password) {
    // The builder runs later, so it captures its own copies of the texts. The other operations
    // that go through SendForUser do the same.
    return SendForUser([email, password] {
        const std::string path = "users.json";
        std::vector<FormField> fields{
            {"user[email]", email}, {"user[password]", password}, {"secret", GenerateSecret(SignedPath(path))}};
        return Prepare(WebRequest::Post(Url(path), std::move(fields)), false);
    });
}

platform::Routine APIMaster::CreateUserFacebook(std::string email, std::string uuid) {
    return SendForUser([email, uuid] {
        const std::string path = "users.json";
        std::vector<FormField> fields{
            {"auth[provider]", "facebook"}, {"auth[uid]", uuid}, {"secret", GenerateSecret(SignedPath(path))}};
        // The e-mail field is left out altogether when there is none, rather than sent empty.
        if (!email.empty()) fields.push_back({"user[email]", email});
        return Prepare(WebRequest::Post(Url(path), std::move(fields)), false);
    });
}

platform::Routine APIMaster::LoginUser(std::string email, std::string password) {
    return SendForUser([email, password] {
        const std::string path = "sessions.json";
        std::vector<FormField> fields{
            {"user[email]", email}, {"user[password]", password}, {"secret", GenerateSecret(SignedPath(path))}};
        return Prepare(WebRequest::Post(Url(path), std::move(fields)), false);
    });
}

platform::Routine APIMaster::GetUserData(User user) {
    return SendForUser([id = user.id] {
        // The id is one path segment whatever it holds, and the signature covers exactly the path
        // that is sent.
        const std::string path = "users/" + platform::net::Http::Escape(id) + ".json";
        const std::string secret = GenerateSecret(SignedPath(path));
        const std::string token = AccountSession::Current().Token();
        const std::string url = Url(path) + "?" + "token=" + platform::net::Http::Escape(token) + "&secret=" + secret;
        return Prepare(WebRequest::Get(url), true);
    });
}

platform::Routine APIMaster::SendForUser(std::function<std::shared_ptr<WebRequest>()> build) {
    // Built when the routine first runs, so the signature is that of the moment of sending.
    std::shared_ptr<WebRequest> request = build();
    // Lives until this routine ends, so the request is still held while ProcessSession reads its
    // text and status.
    RequestRelease release{request};
    request->Send();
    co_yield request;
    // ProcessSession yields nothing on failure, and the result then stays empty. It is passed on
    // all the same, so the caller sees an empty user.
    RoutineWithResult<UserPtr> session(*this, ProcessSession(request));
    co_yield session.Routine();
    // Once, so that the caller's wrapper keeps it.
    co_yield UserPtr(session.result);
}

platform::Routine APIMaster::RegisterEmail(UserPtr user, std::string provider) {
    if (!user || user->email.empty()) co_return;
    const std::string path = "subscribers.json";
    std::vector<FormField> fields{{"subscriber[email]", user->email}, {"subscriber[phone]", user->phone},
                                  {"subscriber[name]", user->name},   {"subscriber[address]", user->country},
                                  {"subscriber[provider]", provider}, {"secret", GenerateSecret(SignedPath(path))}};
    const bool loggedIn = AccountSession::Current().IsLoggedIn();
    auto request = Prepare(WebRequest::Post(Url(path), std::move(fields)), loggedIn);
    RequestRelease release{request};
    request->Send();
    co_yield request;
}

platform::Routine APIMaster::SendForgetPasswordEmail(std::string email) {
    const std::string path = "users/password.json";
    std::vector<FormField> fields{{"user[email]", email}, {"secret", GenerateSecret(SignedPath(path))}};
    auto request = Prepare(WebRequest::Post(Url(path), std::move(fields)), false);
    RequestRelease release{request};
    request->Send();
    co_yield request;
}

platform::Routine APIMaster::ProcessSession(std::shared_ptr<WebRequest> request) {
    // Only a masked URL is logged: the user query carries the token and the signature.
    if (request->IsNetworkError()) {
        platform::Log::Warning("Something went wrong, and returned error: isNetworkError:: " + request->Error() +
                               " URL : " + LogSafeUrl(request->Url()));
        co_return;
    }
    // The answer is read before its status is looked at: a text that is no JSON object ends here.
    const nlohmann::json answer = platform::ParseJson(request->Text());
    if (!answer.is_object()) co_return;
    const long status = request->StatusCode();
    if (status != 200) {
        if (status != 401)
            platform::Log::Info("Request failed (status:" + std::to_string(status) + " :: " + request->Error() +
                                ") URL : " + LogSafeUrl(request->Url()));
        co_return;
    }
    auto user = answer.find("user");
    if (user == answer.end()) co_return;
    UserJson json;
    if (!UserJson::FromJson(user->dump(), json)) co_return;
    co_yield json.Convert();
}
