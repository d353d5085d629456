// velmoro: the app. Assembles it, starts the engine on the splash scene and runs the frame loop.
#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!platform::Settings::Load(argc, argv, exitCode)) return exitCode;
    const platform::CommandLine& cmd = platform::Settings::Command();
    App::Install();

    platform::RuntimeOptions options;
    options.headless = cmd.headless;
    platform::Runtime runtime(options);
    platform::Log::Info("Velmoro starting on " + platform::Application::platformName());

    // The splash, unless a setting names another scene (render checks, demos).
    const std::string firstScene = platform::Settings::GetString("firstScene", "Splash");
    if (!platform::SceneManager::Exists(firstScene)) {
        platform::Log::Error("The first scene is missing from the resources: " + firstScene);
        return 1;
    }
    platform::SceneManager::LoadAsync(firstScene);
    return runtime.Run(cmd.frames, cmd.fixedDt);
}
