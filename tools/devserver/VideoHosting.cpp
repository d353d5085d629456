/*
 * Describes a video by looking on disk for its renditions at request time, so a file added later
 * shows up in the next answer. The handler checks the token, then the id, then the files. FilePath
 * builds both the path tested and the link returned, which keeps the two in step.
 */
#include "tools/devserver/VideoHosting.h"

#include "platform/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace devserver {
namespace {

// Dots are allowed inside an id, so "." and ".." have to be refused by name. The lambda takes
// unsigned char because std::isalnum is undefined for negative values.
bool PlainId(const std::string& id) {
    return !id.empty() && id != "." && id != ".." && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

} // namespace

std::string VideoHosting::FilePath(const std::string& id, const std::string& quality) {
    return std::string(kFilesFolder) + "/" + id + "_" + quality + ".mp4";
}

VideoHosting::VideoHosting(DevServer& server, Options options) : options_(std::move(options)) {
    server.Http().Get(R"(/hosting/videos/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string expected = "Bearer " + options_.token;
        // The empty token is tested separately, since otherwise a bare "Bearer " header could
        // equal the expected text.
        if (options_.token.empty() || req.get_header_value("Authorization") != expected)
            return Answer(res, 401, {{"error", "unauthorised"}});
        const std::string id = req.matches[1];
        if (!PlainId(id)) return Answer(res, 404, {{"error", "no such video"}});
        const std::string origin = "http://" + req.get_header_value("Host");
        nlohmann::json files = nlohmann::json::array();
        for (const char* quality : std::array{"240p", "360p", "540p", "720p"}) {
            if (platform::storage::Files::IsFile(options_.root + "/" + FilePath(id, quality)))
                files.push_back({{"quality", quality}, {"link", origin + "/" + FilePath(id, quality)}});
        }
        // With no rendition present the answer is the same 404 as for a malformed id.
        if (files.empty()) return Answer(res, 404, {{"error", "no such video"}});
        Answer(res, 200, {{"id", id}, {"files", files}});
    });
}

} // namespace devserver
