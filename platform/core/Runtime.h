#pragma once
// The frame loop. One Runtime exists at a time (the app's, or a test's); facilities plug in as
// Systems at fixed points of each frame:
//   input (PreUpdate) -> scene load -> fixed steps (FixedUpdate, System::FixedStep, fixed waits)
//   -> Start -> Update -> Invokes -> routines -> LateUpdate -> System::PostLateUpdate (animation,
//   tweens, audio, physics sync) -> System::Render -> end-of-frame routines -> destruction.
// Tests drive it with Step(dt), so "seven seconds later" is exact and takes microseconds.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class System {
public:
    virtual ~System() = default;
    virtual void PreUpdate() {}
    virtual void FixedStep(double /*fixedDt*/) {}
    virtual void PostLateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Asked once per frame in the real-time loop: the window was closed.
    virtual bool WantsQuit() { return false; }
    // The real-time loop's wait for the next frame: a system may spend it on this thread (moving
    // transfers on, say) and returns by `until`; nothing of the frame's own runs in it.
    virtual void Idle(std::chrono::steady_clock::time_point /*until*/) {}
};

// The frame's systems, one row each, in the order the runtime calls them in every phase of a frame
// (PreUpdate, FixedStep, PostLateUpdate, Render, EndOfFrame), read top to bottom.
enum class SystemOrder {
    IoPump,    // net: transfers move on and finished asset loads are delivered, before anything reads them
    Input,     // input: this frame's touches, mouse and keys
    Interface, // ui: layout and pointer events over this frame's input; layout again after LateUpdate
    Render,    // render: the cameras, then the canvases, presented at the end of the frame
    Physics,   // physics: bodies follow their objects, then the fixed steps
    Animation, // anim: animators, clips and tweens after LateUpdate
    Audio,     // audio: sources and the mixer after the frame's changes
    Video,     // video: decoded pictures reach their textures
};

struct RuntimeOptions {
    bool headless = true;
    // Create the systems that facilities registered (render, audio, …). Off for core-only tests.
    bool createSystems = true;
};

class RoutineScheduler;

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static long frameCount();
    static double realtimeSinceStartup();
};

class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // "Android" or "iOS" (the setting "platform").
    static std::string platformName();
    static bool isEditor() { return false; }
    // The app went to the background (true) or came back (false): every active object gets
    // "OnApplicationPause" with that flag, as a message by name (a receiver is not required).
    static void SetPaused(bool paused);
    static bool isPaused();
};

// The emulated device's screen, kept up to date by the render facility.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static void SetSize(int width, int height, float dpi);
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One frame of dt seconds (unscaled).
    void Step(double dt);
    // Frames of dt until `seconds` have passed.
    void StepFor(double seconds, double dt = 1.0 / 60);
    // Frames of dt until pred holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& pred, double seconds, double dt = 1.0 / 60);
    // The app's loop: real time (or fixedDt per frame), until Quit, a system asks to quit, or
    // `frames` frames have run (-1: no limit). Returns the exit code.
    int Run(int frames, double fixedDt);
    // The wait between two frames of the real-time loop: the systems' Idle, then sleep until `until`.
    void WaitForFrame(std::chrono::steady_clock::time_point until);

    const RuntimeOptions& Options() const { return options_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return *routines_; }

    void AddSystem(std::unique_ptr<System> system);
    template <typename T> T* GetSystem() const {
        for (const auto& s : systems_)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // A facility's registration function fills its row of SystemOrder with a factory (again: the
    // row's factory is replaced); every Runtime that creates its systems makes one per filled row,
    // in the table's order.
    using SystemFactory = std::function<std::unique_ptr<System>(Runtime&)>;
    static void RegisterSystem(SystemOrder row, SystemFactory factory);

    // Called once per frame at the end, after destruction (tests use it to observe frames).
    void QueueDestroy(Object* object, double delay);
    void QueueDestroy(Component* component);

    // Time bookkeeping (read through Time).
    struct ClockState {
        double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
        double timeScale = 1, fixedDeltaTime = 0.02, fixedAccumulator = 0, fixedTime = 0;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    ClockState& Clock() { return clock_; }

private:
    void RunFixedSteps();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    // The components the frame loop calls this time: those not started yet, and those whose
    // call (quiet, one of Component's bits) has not been found to do nothing.
    std::vector<Handle<Component>> Snapshot(unsigned char quiet) const;
    void RunPendingStarts(const std::vector<Handle<Component>>& components);
    template <typename Call> void RunStarted(const std::vector<Handle<Component>>& components, Call call);

    RuntimeOptions options_;
    ClockState clock_;
    SceneManager scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<System>> systems_;
    struct PendingDestroy {
        Handle<Object> object;
        Handle<Component> component;
        double at = 0;
    };
    std::vector<PendingDestroy> destroyQueue_;
    Runtime* previous_ = nullptr;
};

} // namespace platform
