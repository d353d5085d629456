/*
 * Advances a scaled and an unscaled clock by one frame at a time and calls systems, components and
 * routines in a fixed order against them. Run, StepFor and RunUntil all end in Step, which updates
 * the clock first and empties the destroy queue last. Each component phase takes a snapshot of
 * handles and checks each one again just before its call, so game code may disable or destroy
 * components midway. Time reads the clock of the current Runtime, while the screen, pause and quit
 * values are process-wide globals.
 */
#include "platform/core/Runtime.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Settings.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace platform {
namespace {

Runtime* gCurrent = nullptr;
bool gQuit = false;
int gTargetFrameRate = -1;
int gScreenWidth = 1080, gScreenHeight = 1920;
float gScreenDpi = 420;
int gSleepTimeout = Screen::SystemSetting;
const auto gStart = std::chrono::steady_clock::now();

// A function-local static exists from the first call on, so registration works even during static
// initialization. The map's key order is the SystemOrder order, whatever order the facilities
// register in.
std::map<SystemOrder, Runtime::SystemFactory>& Factories() {
    static std::map<SystemOrder, Runtime::SystemFactory> factories;
    return factories;
}

} // namespace

// ---- Time, Application, Screen ----

float Time::time() { return static_cast<float>(Runtime::Current().Clock().time); }
double Time::timeAsDouble() { return Runtime::Current().Clock().time; }
// Code running inside a fixed step gets the step's length here, so the same movement formula works
// in Update and FixedUpdate.
float Time::deltaTime() {
    auto& c = Runtime::Current().Clock();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(Runtime::Current().Clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Runtime::Current().Clock().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Current().Clock().unscaledDeltaTime); }
float Time::timeScale() { return static_cast<float>(Runtime::Current().Clock().timeScale); }
// Negative scales become 0, which keeps scaled time from running backwards. At 0 no time reaches
// the fixed-step accumulator, while Update still runs with a deltaTime of 0.
void Time::SetTimeScale(float scale) { Runtime::Current().Clock().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Current().Clock().fixedDeltaTime); }
// Zero and negative lengths are ignored, because the loop in RunFixedSteps could not use up its
// accumulator with them.
void Time::SetFixedDeltaTime(float dt) {
    if (dt > 0) Runtime::Current().Clock().fixedDeltaTime = dt;
}
long Time::frameCount() { return Runtime::Current().Clock().frameCount; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStart).count();
}

// Sets a flag that Run checks before its next frame, so the current frame still completes.
void Application::Quit() {
    Log::Info("Application quit requested");
    gQuit = true;
}
bool Application::QuitRequested() { return gQuit; }
int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps; }
namespace {
bool gPaused = false;
}

void Application::SetPaused(bool paused) {
    if (gPaused == paused) return;
    gPaused = paused;
    Log::Info(paused ? "Application paused" : "Application resumed");
    // Handles are collected before any message goes out, since a receiver may destroy objects that
    // come later in the list.
    std::vector<Handle<Object>> targets;
    for (Object* o : AllObjects(false)) targets.emplace_back(o);
    for (auto& h : targets)
        if (Object* o = h.Get()) o->SendMessage("OnApplicationPause", paused, false);
}

bool Application::isPaused() { return gPaused; }

std::string Application::platformName() { return Settings::GetString("platform", "Android"); }

int Screen::width() { return gScreenWidth; }
int Screen::height() { return gScreenHeight; }
float Screen::dpi() { return gScreenDpi; }
int Screen::sleepTimeout() { return gSleepTimeout; }
void Screen::SetSleepTimeout(int value) { gSleepTimeout = value; }
void Screen::SetSize(int w, int h, float dpi) {
    gScreenWidth = w;
    gScreenHeight = h;
    gScreenDpi = dpi;
}

// ---- Runtime ----

Runtime::Runtime(RuntimeOptions options) : options_(options), routines_(std::make_unique<RoutineScheduler>()) {
#if defined(__GLIBC__)
    // Pictures and sounds are buffers of megabytes made and freed as pages come and go, many on
    // the loading worker. The C library's default raises its threshold for mapping big blocks
    // after each is freed, and then keeps later ones in its heaps, where freed memory stays in the
    // process: with a fixed threshold every big buffer goes back to the system when freed.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)mapped;
#endif
    // Runtimes nest like a stack: the destructor puts the previous one back, so they have to be
    // destroyed in reverse order of creation.
    previous_ = gCurrent;
    gCurrent = this;
    gQuit = false;
    gPaused = false;
    clock_.fixedDeltaTime = Settings::GetNumber("fixedTimestep", 0.02);
    if (clock_.fixedDeltaTime <= 0) clock_.fixedDeltaTime = 0.02;
    if (options_.createSystems) {
        // Iterates over a copy, so a factory may itself register systems without disturbing the
        // loop.
        const auto factories = Factories();
        for (const auto& [row, make] : factories)
            if (auto s = make(*this)) systems_.push_back(std::move(s));
    }
}

Runtime::~Runtime() {
    // Scenes go first, while the systems and Current() still work for whatever the unloading
    // calls. The systems then go in reverse order of creation.
    scenes_.UnloadAll();
    routines_->Clear();
    destroyQueue_.clear();
    while (!systems_.empty()) systems_.pop_back();
    gCurrent = previous_;
}

Runtime& Runtime::Current() {
    if (!gCurrent) throw std::logic_error("no platform::Runtime is running");
    return *gCurrent;
}
Runtime* Runtime::CurrentOrNull() { return gCurrent; }

void Runtime::RegisterSystem(SystemOrder row, SystemFactory factory) { Factories()[row] = std::move(factory); }

void Runtime::AddSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

std::vector<Handle<Component>> Runtime::Snapshot(unsigned char quiet) const {
    std::vector<Handle<Component>> out;
    // Depth first, children in order, without recursion: the same order as the hierarchy reads.
    std::vector<Object*> stack;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->roots_) stack.push_back(root.get());
    // The stack pops from its end, so the roots are reversed here and the children pushed
    // backwards below, which makes the first one come out first.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Skipping an object also skips its whole subtree, as its children are never pushed.
        if (!o->activeSelf() || o->pendingDestroy_) continue;
        for (auto& c : o->components_)
            if (!c->started_ || !(c->quiet_ & quiet)) out.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

namespace {
// A component the frame loop may call: alive, not being destroyed, enabled on an active object.
Component* Runnable(const Handle<Component>& h) {
    Component* c = h.Get();
    return c && !c->IsDestroyed() && c->isActiveAndEnabled() ? c : nullptr;
}
} // namespace

// Start runs once, before a component's first Update or FixedUpdate; the components of the
// snapshot are handled together, so one's Start sees the others' Awake but not their Update.
void Runtime::RunPendingStarts(const std::vector<Handle<Component>>& components) {
    for (auto& h : components)
        if (Component* c = Runnable(h); c && !c->started_) {
            // Set before the call, so a Start that throws or re-enters the loop is not run a
            // second time.
            c->started_ = true;
            c->Start();
        }
}

template <typename Call> void Runtime::RunStarted(const std::vector<Handle<Component>>& components, Call call) {
    // A component enabled too late for RunPendingStarts is passed over here, so it gets no update
    // call before its Start.
    for (auto& h : components)
        if (Component* c = Runnable(h); c && c->started_) call(*c);
}

void Runtime::RunStartAndUpdate() {
    auto components = Snapshot(Component::kQuietUpdate);
    RunPendingStarts(components);
    RunStarted(components, [](Component& c) { c.Update(); });
}

void Runtime::RunLateUpdate() {
    RunStarted(Snapshot(Component::kQuietLateUpdate), [](Component& c) { c.LateUpdate(); });
}

// Carries the unused remainder over to the next frame. With a step of 0.02 and frames of 1/60, the
// first frame gathers 0.0167 and runs no step; the second reaches 0.0333, runs one and keeps
// 0.0133. The 1e-9 stops rounding error from delaying a step that is due.
void Runtime::RunFixedSteps() {
    clock_.fixedAccumulator += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    while (clock_.fixedAccumulator + 1e-9 >= step) {
        clock_.fixedAccumulator -= step;
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        auto components = Snapshot(Component::kQuietFixedUpdate);
        RunPendingStarts(components);
        RunStarted(components, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(step);
        // Cleared before the routines resume, so they read the frame's deltaTime and not the
        // step's.
        clock_.inFixedStep = false;
        routines_->ResumeFixedUpdate();
    }
}

// The delay counts in scaled time, so it stands still while timeScale is 0.
void Runtime::QueueDestroy(Object* object, double delay) {
    destroyQueue_.push_back({Handle<Object>(object), {}, clock_.time + delay});
}

void Runtime::QueueDestroy(Component* component) {
    destroyQueue_.push_back({{}, Handle<Component>(component), clock_.time});
}

void Runtime::ProcessDestroyQueue() {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : destroyQueue_) {
        if (clock_.time + 1e-9 >= p.at) due.push_back(p);
        else later.push_back(p);
    }
    // The queue is replaced before anything is destroyed: what the destruction queues in turn
    // lands in the new list and waits for the next frame's pass.
    destroyQueue_ = std::move(later);
    for (auto& p : due) {
        if (Object* o = p.object.Get()) o->DestroyNow();
        else if (Component* c = p.component.Get()) c->object().RemoveComponentNow(c);
    }
}

void Runtime::Step(double dt) {
    if (dt < 0) dt = 0;
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    // The scale is read once per frame, so a change made during Update affects deltaTime from the
    // next frame on.
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    for (auto& s : systems_) s->PreUpdate();
    scenes_.ProcessPendingLoad();
    RunFixedSteps();
    RunStartAndUpdate();
    routines_->RunInvokes();
    routines_->ResumeFrameWaits();
    RunLateUpdate();
    for (auto& s : systems_) s->PostLateUpdate();
    for (auto& s : systems_) s->Render();
    routines_->ResumeEndOfFrame();
    for (auto& s : systems_) s->EndOfFrame();
    ProcessDestroyQueue();
}

void Runtime::StepFor(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient of 419.9999 still gives 420
    // frames. dt must be above zero.
    const long frames = static_cast<long>(seconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) Step(dt);
}

bool Runtime::RunUntil(const std::function<bool()>& pred, double seconds, double dt) {
    double elapsed = 0;
    // The predicate is tested before the first frame and once more after the last. With seconds
    // 0.05 and dt 0.02, up to three frames run, as elapsed passes the limit at 0.06.
    while (!pred()) {
        if (elapsed >= seconds) return false;
        Step(dt);
        elapsed += dt;
    }
    return true;
}

int Runtime::Run(int frames, double fixedDt) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (int n = 0; frames < 0 || n < frames; ++n) {
        if (Application::QuitRequested()) break;
        auto now = clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // A real frame counts for at most 0.1 seconds, so a stall of 3 seconds does not set off a
        // burst of 150 fixed steps at 0.02.
        double dt = fixedDt > 0 ? fixedDt : std::clamp(real, 0.0, 0.1);
        Step(dt);
        bool quit = false;
        // WantsQuit stands on the left of the || so that each system is asked even after one has
        // said yes.
        for (auto& s : systems_) quit = s->WantsQuit() || quit;
        if (quit) break;
        // A headless run with a fixed dt skips the wait and goes as fast as it can.
        if (fixedDt <= 0 || !options_.headless) {
            int fps = gTargetFrameRate > 0 ? gTargetFrameRate : 60;
            // Measured from the start of the frame, so the frame's own work comes out of the wait;
            // a frame that overran does not sleep.
            auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
            WaitForFrame(frameEnd);
        }
    }
    return 0;
}

void Runtime::WaitForFrame(std::chrono::steady_clock::time_point until) {
    // All systems share one deadline, so time spent by an earlier one shortens what is left for
    // the next.
    for (auto& s : systems_) s->Idle(until);
    std::this_thread::sleep_until(until);
}

} // namespace platform
