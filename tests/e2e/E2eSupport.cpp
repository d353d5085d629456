/*
 * Runs the whole app frame by frame and gives each test its own data folder and content server.
 * The fixture's SetUp has to come first: it resets process-wide state, points the settings at the
 * temporary folder and the started server, and copies the demo catalogue in. An AppRun then
 * requests the splash scene, and its scene listener records each loaded scene and hooks onto the
 * home scene's loader, which fills the flag and lists the tests wait on. Input helpers inject a
 * tap or text and step the frames that carry it. A run should be gone before TearDown puts the
 * settings back.
 */
#include "tests/e2e/E2eSupport.h"

#include "app/App.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/forms/SmartInputField.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/CoverPicture.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

namespace e2e {

// Only requests the splash scene; no frame is stepped here, so the caller must step before
// anything is loaded.
AppRun::AppRun(bool facilities) {
    // A new run: the memory caches start empty, as in a new process.
    ContentRepository::ResetCaches();
    TagRepository::ResetCaches();
    ContentListLoader::ResetState();
    CoverPicture::Forget();
    runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, facilities});
    // Added after the runtime, which owns the scene manager, and before the first load, so that
    // the splash scene is recorded too. Each load of the home scene attaches to that scene's new
    // loader, which is how homeLoaded can be set again after a return home.
    platform::SceneManager::SceneLoaded().AddListener([this](const std::string& name) {
        scenes.push_back(name);
        if (name == "main.2.3") AttachHomeLoader();
    });
    platform::SceneManager::LoadAsync("Splash");
}

AppRun::~AppRun() {
    // Reset explicitly so that the listeners go while the members they write to still exist, and
    // so that the wait for pending saves follows the app's end and precedes the removal of the
    // data folder.
    runtime_.reset();
    Downloader::WaitForSaves();
}

// Every step advances the app by a thirtieth of a second and then sleeps 300 microseconds. A
// predicate that is never true turns this into a plain pause.
bool AppRun::StepUntil(const std::function<bool()>& pred, double seconds) {
    return platform::testing::StepUntil(
        pred,
        [this] {
            runtime_->Step(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        },
        1.0 / 30, seconds);
}

// Has no real-time sleep, so it suits effects inside the app, such as a tap being handled; waiting
// on the server belongs in StepUntil.
void AppRun::Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Step(1.0 / 30);
}

bool AppRun::InScene(const std::string& name) {
    return StepUntil([&] { return platform::SceneManager::ActiveSceneName() == name; });
}

// Searches the history of loaded scenes without stepping, so it also holds for a scene already
// left, unlike InScene, which waits for the active one.
bool AppRun::Reached(const std::string& scene) const {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

bool AppRun::Tap(platform::Object* object) {
    if (!object) return false;
    // A tap something else covers still goes where a finger would, but says so: the test that
    // then waits in vain has its cause in its log.
    if (const auto point = platform::Input::ScreenPointOf(*object)) {
        const auto hits = platform::ui::EventSystem::RaycastAll(*point);
        // The front hit counts as the target when either object lies within the other, as with a
        // label inside a button. An empty hit list is not reported.
        if (!hits.empty() && !(hits.front().object() &&
                               (hits.front().object()->IsChildOf(object) || object->IsChildOf(hits.front().object()))))
            ADD_FAILURE() << "a tap on " << object->name() << " reaches "
                          << (hits.front().object() ? hits.front().object()->name() : "nothing") << " on top of it";
    }
    if (!platform::Input::TapObject(*object)) return false;
    Frames(3);
    return true;
}

// The tap comes first so that the input has the focus when the text is typed. The final comparison
// is exact, so text already in the field or characters it refuses make this false.
bool AppRun::TypeInto(platform::Object* field, const std::string& text) {
    auto* smart = field ? field->GetComponent<SmartInputField>() : nullptr;
    if (!smart || !smart->Input() || !Tap(&smart->Input()->gameObject())) return false;
    platform::Input::TypeText(text);
    Frames(3);
    return smart->Input()->text() == text;
}

bool AppRun::DismissPushSoftAsk() {
    // Generous limits: on a busy machine the frames that bring the dialog and take a tap are slow.
    PopupDialog* dialog = nullptr;
    // The result is ignored because the null check below covers a dialog that never came; the
    // function then returns false.
    StepUntil([&] { return (dialog = platform::FindObjectOfType<PopupDialog>()) != nullptr; }, 10);
    if (!dialog || !platform::Input::TapObject(dialog->RightBtn->gameObject())) return false;
    return StepUntil([] { return platform::FindObjectOfType<PopupDialog>() == nullptr; }, 10);
}

std::vector<CollectionCoverView*> AppRun::ShownCovers() const {
    std::vector<CollectionCoverView*> covers;
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    if (!list || list->VisibleItemsCount() == 0) return covers;
    for (int i = 0; i < list->VisibleItemsCount(); ++i) {
        auto* row = list->HolderAtVisible(i);
        auto* cover = row && row->Root() ? row->Root()->GetComponent<CollectionCoverView>() : nullptr;
        if (!cover) continue;
        // One cover without its picture empties the whole result, including covers already
        // gathered, so a caller can step until the list is non-empty.
        if (!cover->CoverImage || !cover->CoverImage->texture) return {};
        covers.push_back(cover);
    }
    return covers;
}

namespace {

// Returning the null pointer lets callers report and leave in one statement; the ASSERT macros
// cannot be used in a function that returns a value.
ContentCoverView* Failed(const char* what) {
    ADD_FAILURE() << what;
    return nullptr;
}

} // namespace

// Expects the home list with its collections closed and their pictures loaded, since ShownCovers
// otherwise yields nothing and the search ends in a failure.
ContentCoverView* AppRun::StoryCoverInView(const std::function<bool(const Velmoro::Engine::Ver_2::Content&)>& pick) {
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    if (!home || !list) return Failed("no home list");
    CollectionCoverView* collection = nullptr;
    // The list may hold rows beyond the screen's edges, so a cover counts only if its tap point
    // lies strictly inside the width; one at x = -40 is passed over.
    for (CollectionCoverView* c : ShownCovers())
        if (auto p = platform::Input::ScreenPointOf(c->object());
            p && p->x > 0 && p->x < platform::RenderSystem::Current()->Width()) {
            collection = c;
            break;
        }
    if (!collection || !platform::Input::TapObject(collection->object())) return Failed("no collection in view");
    // Both conditions are needed: the collection must be open, and the list at rest, before its
    // items are read and scrolled to.
    if (!StepUntil([&] { return !ContinousContentListView::IsCollabsed && !home->IsScrolling(); }))
        return Failed("the collection did not open");
    const auto& items = list->GetItems();
    int index = -1;
    for (size_t i = 0; i < items.size() && index < 0; ++i)
        if (auto c = EntityAs<Velmoro::Engine::Ver_2::Content>(items[i]);
            c && c->SceneCategory == Velmoro::Engine::Ver_2::Category::CategoryType::Story && pick(*c))
            index = static_cast<int>(i);
    if (index < 0) return Failed("no such story in the collection");
    // Asks for the item at the middle of the list, then lets 0.3 seconds pass so that its row can
    // be in place before the search.
    list->ScrollTo(index, 0.5f, 0.5f);
    StepUntil([] { return false; }, 0.3);
    // Visible rows are numbered from the first one shown, not by item: item 12 may be visible row
    // 2. The row is therefore recognised by holding the same content as the chosen item.
    for (int i = 0; i < list->VisibleItemsCount(); ++i)
        if (auto* row = list->HolderAtVisible(i); row && dynamic_cast<ContentViewHolder*>(row))
            if (auto* c = row->Root()->GetComponent<ContentCoverView>(); c && c->content && c->content == items[index])
                return c;
    return Failed("the story's cover is not in view");
}

// The home scene's catalogue loader feeds the home list; the run listens to it as well.
void AppRun::AttachHomeLoader() {
    auto* loader = platform::FindObjectOfType<ContentListLoader>();
    ASSERT_NE(loader, nullptr) << "the home scene has its catalogue loader";
    // The flag and both lists are set in the same callback, so a predicate checked between steps
    // never sees the flag without its lists. A later home load replaces the earlier lists.
    loader->OnDataLoaded.AddListener([this](ContentListLoader::EntityList c, ContentListLoader::ContentList l) {
        homeLoaded = true;
        collections = std::move(c);
        contents = std::move(l);
    });
}

void E2eTest::SetUp() {
    previousDataDir_ = platform::Settings::Command().dataDir;
    platform::Settings::MutableCommand().dataDir = (dir_.Path() / "data").string();
    // Closed after the folder has changed, so that preferences are next opened in this test's
    // folder and not kept from the previous one.
    platform::storage::Preferences::Close();
    StartupSteps::Reset();
    FoundationSeams::Reset();
    ContentListLoader::ResetSeams();
    App::Install();

    server_ =
        std::make_unique<devserver::DevServer>(devserver::DevServer::Options{(dir_.Path() / "server").string(), 0});
    // Called between construction and start, so a derived fixture can already use server_ here,
    // while its origin is read only after a successful start.
    BeforeServerStart();
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    platform::Settings::Set("contentServerOrigin", server_->Origin());
    platform::Settings::Set("platform", "Android");
    platform::Settings::Set("networkReachable", true);
    ServeDemoTree("catalogue");
}

// Takes down the server, then clears the same process-wide state SetUp touched. Preferences are
// closed before the old data folder is restored, and the settings return to their defaults so that
// the next test does not keep this server's origin.
void E2eTest::TearDown() {
    if (server_) server_->Stop();
    ContentRepository::ResetCaches();
    TagRepository::ResetCaches();
    ContentListLoader::ResetState();
    StartupSteps::Reset();
    FoundationSeams::Reset();
    platform::storage::Preferences::Close();
    platform::Settings::MutableCommand().dataDir = previousDataDir_;
    platform::Settings::Reset();
    platform::Settings::LoadDefaults();
}

void E2eTest::WriteArchives() { ServeDemoTree("archives"); }

void E2eTest::ServeDemoTree(const char* tree) {
    // The build wrote the demo trees once (the archives take minutes to make); each test serves a
    // copy of its own, which it may change.
    namespace fs = std::filesystem;
    const fs::path from = fs::path(VELMORO_E2E_DEMO_DIR) / tree;
    std::error_code ec;
    // Overwriting lets the archives tree be laid over the catalogue already copied to the same
    // folder. Errors come back in ec and become a test failure; that ASSERT leaves only this
    // function, and the caller carries on.
    fs::copy(from, dir_.Path() / "server", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << "cannot copy the demo tree from " << from << ": " << ec.message();
}

std::string E2eTest::ArchivePath(const Velmoro::Engine::Ver_2::Content& content) const {
    std::string path = content.AssetBundleURL;
    // Strips the origin only when the URL begins with it, which leaves a path such as "/a/b.zip";
    // any other URL is returned unchanged.
    if (path.rfind(server_->Origin(), 0) == 0) path = path.substr(server_->Origin().size());
    return path;
}

long long E2eTest::ArchiveSize(const Velmoro::Engine::Ver_2::Content& content) const {
    // The leading slash is dropped because joining an absolute path would discard the server's
    // folder. file_size throws when the file is absent, so WriteArchives must have run.
    return static_cast<long long>(std::filesystem::file_size(dir_.Path() / "server" / ArchivePath(content).substr(1)));
}

std::vector<std::vector<platform::services::Property>> SentEvents(
    const platform::services::RecordingAnalytics& recorder, const std::string& title) {
    std::vector<std::vector<platform::services::Property>> out;
    // Keeps the recorder's order and skips calls without properties. The properties are copied, so
    // the result does not depend on the recorder afterwards.
    for (const auto& call : recorder.CallsOf(platform::services::RecordingAnalytics::Receiver::Property))
        if (call.title == title && call.properties) out.push_back(*call.properties);
    return out;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // The second number in statm counts pages: with 4096-byte pages, 2500 resident pages give 2500
    // * 4 = 10000 kB. If the file cannot be read the result is 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace e2e
