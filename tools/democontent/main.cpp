// democontent --out DIR [--large] [--no-archives]: writes the demo content server's folder tree.
#include "platform/core/Settings.h"
#include "tools/democontent/DemoContent.h"

#include <cstdio>
#include <cstring>
#include <string>

// Reads the command line into DemoOptions, loads the default settings and hands over to
// WriteDemoContent, then reports the number of files written. The exit code is 0 on success or
// help, 1 when writing fails and 2 for wrong usage.
int main(int argc, char** argv) {
    democontent::DemoOptions options;
    options.archives = true;
    for (int i = 1; i < argc; ++i) {
        // An --out at the very end has no folder after it, fails this test and ends in the usage
        // branch below with code 2.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) options.outDir = argv[++i];
        else if (std::strcmp(argv[i], "--large") == 0) options.large = true;
        else if (std::strcmp(argv[i], "--no-archives") == 0) options.archives = false;
        else {
            // Asked-for help goes to stdout; an unknown argument prints the same text to stderr.
            const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
            std::fprintf(help ? stdout : stderr,
                         "usage: democontent --out DIR [--large] [--no-archives]\n"
                         "  Writes the demo catalogue (contents per platform, debug variants, collections, tags)\n"
                         "  and its pictures under DIR at the content server's paths.\n"
                         "  and, unless --no-archives, every content's archive and every song's video.\n"
                         "  --large  lists 10,000 contents (pictures for the demo's own contents only)\n");
            return help ? 0 : 2;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "democontent: --out DIR is required\n");
        return 2;
    }
    platform::Settings::LoadDefaults();
    std::vector<std::string> written;
    std::string error;
    if (!democontent::WriteDemoContent(options, written, &error)) {
        std::fprintf(stderr, "democontent: %s\n", error.c_str());
        return 1;
    }
    std::printf("democontent: %zu files under %s\n", written.size(), options.outDir.c_str());
    return 0;
}
