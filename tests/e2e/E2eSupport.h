// What the end-to-end roads share: one run of the whole app on a headless runtime, and a fixture
// with a fresh data folder and the devserver serving the demo content on loopback.
#pragma once

#include "app/library/home/ContentListLoader.h"
#include "app/model/Content.h"
#include "platform/core/Runtime.h"
#include "platform/services/RecordingAnalytics.h"
#include "tests/support/TestSupport.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class CollectionCoverView;
class ContentCoverView;
namespace platform {
class Object;
}

namespace e2e {

// The process's resident memory, in kB.
long ResidentKilobytes();
// Under AddressSanitizer freed memory waits in its quarantine instead of being used again, so the
// resident size is no measure of what the app holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeasured = false;
#elif defined(__has_feature)
constexpr bool kResidentMemoryMeasured = !__has_feature(address_sanitizer);
#else
constexpr bool kResidentMemoryMeasured = true;
#endif

// One run of the app: a headless runtime started on the splash scene, the scenes it loads
// recorded, and the home scene's catalogue load heard.
class AppRun {
public:
    using ContentListLoader = Velmoro::Engine::Repository::ContentListLoader;

    // facilities: the engine's rendering, interface, input and audio too (for what a child sees).
    explicit AppRun(bool facilities = false);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Steps frames (with a moment of real time each, for the server) until pred holds.
    bool StepUntil(const std::function<bool()>& pred, double seconds = 30);
    void Frames(int n);
    bool InScene(const std::string& name);
    bool Reached(const std::string& scene) const;

    // A tap on the object, and the frames that carry it.
    bool Tap(platform::Object* object);
    // A tap on the form field's input, then the text typed into it; true when the field holds it.
    bool TypeInto(platform::Object* field, const std::string& text);
    // A fresh installation's first home load asks about push notifications; the parent answers
    // "not now", so the home list takes the child's taps.
    bool DismissPushSoftAsk();
    // The visible collection covers of the home list, once every one of them shows its picture.
    std::vector<CollectionCoverView*> ShownCovers() const;
    // Opens the first collection in view and brings its first story that `pick` takes to the
    // middle of the screen; that story's cover, or none (with the failure said).
    ContentCoverView* StoryCoverInView(const std::function<bool(const Velmoro::Engine::Ver_2::Content&)>& pick);

    platform::Runtime& Runtime() { return *runtime_; }

    std::vector<std::string> scenes;
    bool homeLoaded = false;
    ContentListLoader::ContentList contents;
    ContentListLoader::EntityList collections;

private:
    void AttachHomeLoader();

    std::unique_ptr<platform::Runtime> runtime_; // its scene manager, and the listener, go with it
};

// A fresh data folder, the composition root installed, and the devserver with the demo catalogue.
class E2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs before the server starts, for fixtures that add services to it.
    virtual void BeforeServerStart() {}

    // The contents' archives too, for the roads that download them.
    void WriteArchives();
    // The server's path of a content's archive, and the size of that file.
    std::string ArchivePath(const Velmoro::Engine::Ver_2::Content& content) const;
    long long ArchiveSize(const Velmoro::Engine::Ver_2::Content& content) const;

    platform::testing::TempDir dir_;
    std::string previousDataDir_;
    std::unique_ptr<devserver::DevServer> server_;

private:
    // A copy of one of the demo trees the build wrote ("catalogue" or "archives") in the server's folder.
    void ServeDemoTree(const char* tree);
};

// The events of one name the app sent to the property analytics while `recorder` lived, each as
// its properties.
std::vector<std::vector<platform::services::Property>> SentEvents(
    const platform::services::RecordingAnalytics& recorder, const std::string& title);
// One property of such an event; a failure when the event has no such property of that type.
template <typename T> T PropertyOf(const std::vector<platform::services::Property>& event, const std::string& name) {
    for (const auto& p : event)
        if (p.name == name && std::holds_alternative<T>(p.value)) return std::get<T>(p.value);
    ADD_FAILURE() << "no " << name;
    return T{};
}

} // namespace e2e
