// velmoro: the app. Starts the engine on the splash scene and runs the frame loop.
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!platform::Settings::Load(argc, argv, exitCode)) return exitCode;
    platform::Log::Info("Velmoro starting");
    return 0;
}
