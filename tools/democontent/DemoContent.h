#pragma once
// Writes the demo content server's folder tree: the catalogue files and every picture that the
// catalogue's URLs name, at the paths under which the server serves them; with archives, also
// the content archives and song videos.
#include <string>
#include <vector>

namespace democontent {

struct DemoOptions {
    std::string outDir;
    // Also list 10,000 contents (the demo's and generated ones); pictures are drawn for the demo's only.
    bool large = false;
    int largeCount = 10000;
    // Also every content's archive and every song's video (see DemoArchives.h).
    bool archives = false;
};

// The server paths of everything written (relative, "/engine-2-assets/..."), in writing order.
bool WriteDemoContent(const DemoOptions& options, std::vector<std::string>& written, std::string* error);

} // namespace democontent
