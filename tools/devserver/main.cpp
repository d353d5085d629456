// devserver: serves a content folder on 127.0.0.1 for development, the demo and the tests.
//   devserver --root DIR [--port N] [--port-file FILE]
//             [--data-dir DIR] [--signing-string TEXT] [--hosting-token TEXT]
//             [--fail PATH=STATUS] [--delay PATH=SECONDS] [--cut PATH=BYTES] [--rate PATH=BYTES_PER_SECOND]
//             [--body PATH=TEXT]
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "tools/devserver/AccountServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SocialSignInServer.h"
#include "tools/devserver/VideoHosting.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// The exit code tells a calling script what happened: 2 for a bad command line, 1 when the account
// store or the server cannot start, 0 after the help text or a stop signal.
int main(int argc, char** argv) {
    devserver::DevServer::Options options;
    std::string portFile;
    devserver::AccountServer::Options accounts;
    // The signing string is a secret: taken from the environment unless given, never printed.
    if (const char* signing = std::getenv("VELMORO_REQUEST_SIGNING_STRING")) accounts.signingString = signing;
    // So is the video-hosting token.
    std::string hostingToken;
    if (const char* token = std::getenv("VELMORO_VIDEO_HOSTING_TOKEN")) hostingToken = token;
    std::vector<devserver::Rule> rules;
    static const std::vector<std::pair<std::string, std::string>> ruleFlags = {
        {"--fail", "status"}, {"--delay", "delay"}, {"--cut", "cut"}, {"--rate", "rate"}, {"--body", "body"}};
    // Runs after the environment was read, so a flag overwrites the value taken from there; of a
    // repeated single-value flag the last one wins, while rules add up.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the current flag and moves i onto it, so the outer loop does
        // not read the value as a flag. With "--root" as the last argument it ends the process
        // with 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "devserver: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        bool matched = false;
        for (const auto& [flag, kind] : ruleFlags) {
            if (arg == flag) {
                devserver::Rule rule;
                // For "--fail /a.json=500" the kind is "status" and the text "/a.json=500".
                if (!devserver::DevServer::ParseRule(kind, next(), rule)) {
                    std::cerr << "devserver: " << flag << " takes PATH=NUMBER\n";
                    return 2;
                }
                // Kept in a list because the server can only be built once the whole command line,
                // with its root and port, is known.
                rules.push_back(rule);
                matched = true;
            }
        }
        // A continue inside the inner loop would only go on to the next rule flag, and the
        // argument would then end up as unknown below.
        if (matched) continue;
        if (arg == "--root") options.root = next();
        else if (arg == "--port") options.port = std::atoi(next().c_str());
        else if (arg == "--port-file") portFile = next();
        else if (arg == "--data-dir") accounts.dataDir = next();
        else if (arg == "--signing-string") accounts.signingString = next();
        else if (arg == "--hosting-token") hostingToken = next();
        else if (arg == "--log") {
            // A line per request goes to the file; the console keeps the warnings and errors.
            platform::Log::SetFile(next());
            platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
        } else if (arg == "--help" || arg == "-h") {
            std::cout
                << "devserver --root DIR [--port N (0: free)] [--port-file FILE] [--data-dir DIR (accounts;"
                   " default in memory)] [--signing-string TEXT (default $VELMORO_REQUEST_SIGNING_STRING)]"
                   " [--hosting-token TEXT (default $VELMORO_VIDEO_HOSTING_TOKEN)] [--log FILE (the console then shows"
                   " warnings and errors only)] [--fail PATH=STATUS]"
                   " [--delay PATH=SECONDS] [--cut PATH=BYTES] [--rate PATH=BYTES_PER_SECOND] [--body PATH=TEXT]\n";
            return 0;
        } else {
            std::cerr << "devserver: unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (options.root.empty() || !platform::storage::Files::IsFolder(options.root)) {
        std::cerr << "devserver: --root must name a folder\n";
        return 2;
    }

    // Block the stop signals before any thread starts, then wait for one here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so no server thread takes the signal with its default action,
    // which would end the process before Stop. A signal that arrives during start-up stays pending
    // until sigwait picks it up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server(options);
    for (const auto& rule : rules) server.AddRule(rule);
    // These three add their routes as they are built, so they must come before Start.
    devserver::AccountServer accountServer(server, accounts);
    devserver::SocialSignInServer socialSignIn(server);
    devserver::VideoHosting hosting(server, {options.root, hostingToken});
    std::string error;
    // Opened before Start, so no request can reach the account routes while the store is still
    // closed.
    if (!accountServer.Open(error)) {
        std::cerr << "devserver: " << error << "\n";
        return 1;
    }
    if (!server.Start(error)) {
        std::cerr << "devserver: " << error << "\n";
        return 1;
    }
    // With port 0 the real port is known only after Start. The endl flushes, so a script reading a
    // pipe sees the port at once.
    std::cout << "devserver: serving " << options.root << " on " << server.Origin() << "\nport " << server.Port()
              << std::endl;
    // Written only once the server has started, so a waiting script can take the number as ready
    // to use. A failed write is reported but does not stop the server.
    if (!portFile.empty() && !platform::storage::Files::WriteText(portFile, std::to_string(server.Port()) + "\n")) {
        std::cerr << "devserver: cannot write " << portFile << "\n";
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    // Stops serving while the route objects still exist; they are destroyed on return in reverse
    // order, with server last.
    server.Stop();
    return 0;
}
