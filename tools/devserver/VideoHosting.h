#pragma once
// The video-hosting service's stand-in on the devserver: a video's description by id at
// "/hosting/videos/<id>" (the id one percent-encoded path segment), listing a file link for every
// rendition file "<id>_<quality>.mp4" present in the content folder's "hosting/files/", which the
// devserver then serves as plain files. Descriptions need "Authorization: Bearer <token>" with the
// configured token (wrong or missing: 401; no token configured refuses every request). Ids other
// than letters, digits, "-", "_" and "." name no video (404), so no id reaches outside the folder.
#include "tools/devserver/DevServer.h"

#include <string>

namespace devserver {

class VideoHosting {
public:
    struct Options {
        std::string root;  // the content folder
        std::string token; // the access token the app must send
    };
    // Adds the routes to `server`, which must not be started yet.
    VideoHosting(DevServer& server, Options options);

    static constexpr const char* kFilesFolder = "hosting/files";
    // The folder-relative path of a rendition file.
    static std::string FilePath(const std::string& id, const std::string& quality);

private:
    Options options_;
};

} // namespace devserver
