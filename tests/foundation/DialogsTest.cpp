// Dialogs from the app's templates, the busy overlay and the back key, in a headless engine with
// its interface, input and render facilities.
#include "FoundationTestSupport.h"

#include "app/foundation/dialogs/AndroidBackButtonClick.h"
#include "app/foundation/dialogs/AndroidQuitAppMaster.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace platform;

namespace {

// Each test opens popups or the busy overlay through their static entry points in a fresh runtime,
// feeds in taps and key presses, and steps frames by hand to see what is still alive or shown.
// Injected input is acted on while frames are stepped, so a press is followed by Frames before
// anything is checked. Closing a dialog is deferred: the object survives the call that closes it
// and is gone after the next step. The tests therefore hold a Handle to the dialog's object, which
// tests false once the object is destroyed, where a raw pointer would dangle.
class Dialogs : public foundationtest::FoundationTest {
protected:
    Dialogs() {
        // The size is written before the runtime is made, so the runtime starts with a 540 by 960
        // portrait screen already in the settings.
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    }
    ~Dialogs() override { rt.reset(); }
    void Frames(int n) {
        // The clock moves only here, by a sixtieth of a second a step, so Frames(3) is 0.05
        // seconds whatever the speed of the machine.
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    // A screen canvas with a back button over the whole screen.
    ui::Button* MakeScreenBackButton(int& clicks) {
        auto* screen = Object::Create("Screen", nullptr, true);
        screen->rectTransform()->StretchToParent();
        screen->AddComponent<ui::Canvas>()->sortingOrder = 0;
        auto* back = Object::Create("Back", screen, true);
        back->rectTransform()->StretchToParent();
        back->AddComponent<ui::Image>();
        auto* button = back->AddComponent<ui::Button>();
        // The listener keeps a reference to the caller's counter, so that variable must live as
        // long as the button can still be pressed.
        button->onClick.AddListener([&clicks] { ++clicks; });
        back->AddComponent<AndroidBackButtonClick>();
        return button;
    }
    std::unique_ptr<Runtime> rt;
};

TEST_F(Dialogs, FirstButtonRunsTheActionOnceAfterTheCloseAndTheDialogIsGoneNextFrame) {
    int runs = 0;
    bool aliveDuringAction = false;
    PopupDialog* dialog = nullptr;
    // The action captures the variable `dialog`, not its value, which is still null while this
    // chain runs. It is read only when the button is tapped, after the assignment is done.
    dialog = &PopupDialog::ShowDialog("هل تريد المتابعة؟", "PopupDialog").SetFirstButton("نعم", [&] {
        ++runs;
        aliveDuringAction = dialog->DialogText.Get() != nullptr;
    });
    Handle<Object> root(&dialog->gameObject());
    ASSERT_TRUE(dialog->LeftBtn->gameObject().activeSelf());
    EXPECT_FALSE(dialog->RightBtn->gameObject().activeSelf());
    // The caption goes through the same text fix as other Arabic labels, so the raw string would
    // not match here.
    EXPECT_EQ(dialog->LeftBtn->GetComponentInChildren<ArabicText>(true)->GetComponent<ui::Label>()->text(),
              BidirectionalSupport::Fix("نعم"));
    Frames(2);
    // A real tap on the button.
    ASSERT_TRUE(Input::TapObject(dialog->LeftBtn->gameObject()));
    // Waiting on the counter keeps the test from depending on the exact frame in which the tap
    // turns into a click.
    ASSERT_TRUE(rt->RunUntil([&] { return runs > 0; }, 1));
    EXPECT_TRUE(aliveDuringAction);
    EXPECT_FALSE(root) << "the dialog goes at the end of the frame of the click";
    // More frames after the click would expose an action that is run again.
    Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(Dialogs, TheCloseRequestComesBeforeTheActionAndTheObjectOutlivesItsFrame) {
    std::vector<std::string> order;
    PopupDialog& dialog = PopupDialog::ShowDialog("x", "PopupDialog");
    Handle<Object> root(&dialog.gameObject());
    // This probe is added before SetFirstButton adds the action, so it runs ahead of it. Reading
    // "closing" here shows that the dialog's own close handling came earlier still.
    dialog.LeftBtn->onClick.AddListener([&] { order.push_back(dialog.IsClosing() ? "closing" : "open"); });
    dialog.SetFirstButton([&] { order.push_back("action"); });
    dialog.LeftBtn->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"closing", "action"}));
    // Press runs the listeners without stepping a frame, so the object must still stand here. The
    // single step below is what removes it.
    EXPECT_TRUE(root);
    Frames(1);
    EXPECT_FALSE(root);
}

TEST_F(Dialogs, SecondButtonWithoutActionShowsAndOnlyCloses) {
    // A null action still switches the button on. With the close button hidden, the right button
    // is the only one left to close the dialog.
    PopupDialog& dialog = PopupDialog::ShowDialog("x", "PopupDialog").SetSecondButton("لا", nullptr).HideCloseButton();
    Handle<Object> root(&dialog.gameObject());
    EXPECT_TRUE(dialog.RightBtn->gameObject().activeSelf());
    EXPECT_FALSE(dialog.LeftBtn->gameObject().activeSelf());
    EXPECT_FALSE(dialog.CloseBtn->gameObject().activeSelf());
    dialog.RightBtn->Press();
    Frames(1);
    EXPECT_FALSE(root);
}

TEST_F(Dialogs, OneBackPressClosesEveryOpenDialog) {
    Handle<Object> first(&PopupDialog::ShowDialog("1", "PopupDialog").gameObject());
    Handle<Object> second(&PopupDialog::ShowErrorDialog().gameObject());
    Frames(2);
    // The two dialogs come from different templates, and neither uses up the key press before the
    // other sees it.
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(Dialogs, BackPressUnderADialogClosesOnlyTheDialogAndTheNextPressReachesTheButton) {
    int clicks = 0;
    MakeScreenBackButton(clicks);
    Frames(2);
    Handle<Object> dialog(&PopupDialog::ShowErrorDialog().gameObject());
    Frames(2);
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(dialog);
    // The dialog is already gone by now, yet the press that closed it must not fall through to the
    // button underneath. Only a new press may raise the count from 0 to 1.
    EXPECT_EQ(clicks, 0);
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Dialogs, BackButtonOnAnEqualCanvasIsPressedAndASwitchedOffOneMayQuit) {
    int clicks = 0;
    ui::Button* button = MakeScreenBackButton(clicks);
    Frames(2);
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Application::QuitRequested());

    button->SetInteractable(false);
    // A button that is not interactable cannot be clicked, so the count stays at 1. With this flag
    // set, the same key asks the application to quit instead.
    button->GetComponent<AndroidBackButtonClick>()->QuitIfNotInteracable = true;
    LogCapture log;
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quit"));
}

TEST_F(Dialogs, QuitMasterQuitsOnlyWhenNoBackButtonIsActive) {
    auto* screen = Object::Create("Home");
    auto* back = Object::Create("BackBtn", screen);
    auto* quit = screen->AddComponent<AndroidQuitAppMaster>();
    // Home and BackBtn are bare objects without a canvas or a button. What holds back the quit is
    // only that a listed object is active.
    quit->BackBtnsGO.emplace_back(back);
    Frames(1);
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Application::QuitRequested());

    back->SetActive(false);
    LogCapture log;
    Input::PressKey(KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "App Quit"));
}

TEST_F(Dialogs, OverlayTheLastCallWins) {
    // Shows are not counted: two of them are undone by the single Hide below.
    LoadingBar::Show();
    LoadingBar::Show();
    EXPECT_TRUE(LoadingBar::IsShown());
    // The pointer is kept across the hide and show below, because hiding switches the overlay off
    // without destroying it.
    LoadingBar* bar = LoadingBar::Instance();
    EXPECT_EQ(bar->gameObject().name(), "(singleton) LoadingBar");
    ASSERT_EQ(bar->gameObject().ChildCount(), 1u) << "the template is made once";
    EXPECT_NE(bar->gameObject().Child(0)->GetComponent<ui::Canvas>(), nullptr);
    LoadingBar::Hide();
    EXPECT_FALSE(LoadingBar::IsShown());
    Frames(1);
    LoadingBar::Show();
    EXPECT_TRUE(LoadingBar::IsShown());
    EXPECT_EQ(bar->gameObject().ChildCount(), 1u);
    // Switched on by something else after a hide: hidden again in the next frame.
    LoadingBar::Hide();
    bar->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(LoadingBar::IsShown());
}

TEST_F(Dialogs, SceneLoadsAndOtherCallersReachTheRealOverlay) {
    // The calls go through the hooks while the result is read from LoadingBar itself, so this
    // passes only if the hooks lead to the real overlay.
    FoundationSeams::LoadingBarShow();
    EXPECT_TRUE(LoadingBar::IsShown());
    FoundationSeams::LoadingBarHide();
    EXPECT_FALSE(LoadingBar::IsShown());
}

TEST_F(Dialogs, EveryTemplateLoadsWithTheFieldsItsCallersUse) {
    struct Row {
        const char* name;
        bool localized;
        bool secondButton;
    };
    // The error templates have no second button at all, so their RightBtn must be unset and not
    // just inactive.
    const Row rows[] = {{"PopupDialog", false, true},
                        {"PopupDialog_Localized", true, true},
                        {"PopupDialog_Error", false, false},
                        {"PopupDialog_Error_Email", false, false}};
    LogCapture log;
    for (const Row& r : rows) {
        auto prefab = Prefab::FromResources(r.name);
        ASSERT_TRUE(prefab) << r.name;
        Object* o = prefab->Instantiate();
        ASSERT_TRUE(o) << r.name;
        auto* dialog = o->GetComponent<PopupDialog>();
        ASSERT_TRUE(dialog) << r.name;
        // The localized dialog is also a PopupDialog, so the lookup above finds both kinds. The
        // cast then checks both ways: a plain template must not carry the localized type.
        EXPECT_EQ(dynamic_cast<LocalizedPopupDialog*>(dialog) != nullptr, r.localized) << r.name;
        EXPECT_TRUE(dialog->CloseBtn) << r.name;
        EXPECT_TRUE(dialog->LeftBtn) << r.name;
        EXPECT_TRUE(dialog->DialogText) << r.name;
        EXPECT_EQ(static_cast<bool>(dialog->RightBtn), r.secondButton) << r.name;
        EXPECT_NE(o->GetComponent<ui::Canvas>(), nullptr) << r.name;
        Object::DestroyImmediate(o);
    }
    ASSERT_TRUE(Prefab::FromResources("LoadingBar"));
    // The capture began before the loop, so an error logged while loading or instantiating any of
    // the templates is counted here.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Dialogs, UnknownTemplateIsLoggedAndGivesAnEmptyDialog) {
    LogCapture log;
    // ShowDialog returns a reference, so callers have no null to test. The whole chain of setters
    // must therefore be harmless on an empty dialog.
    PopupDialog& dialog = PopupDialog::ShowDialog("x", "PopupDialog_NoSuchThing")
                              .SetFirstButton("a", [] {})
                              .SetSecondButton("b", [] {})
                              .HideCloseButton();
    EXPECT_TRUE(dialog.IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PopupDialog_NoSuchThing"));
    LocalizedPopupDialog& localized =
        LocalizedPopupDialog::ShowDialog({"English", "Hi"}, "Nothing").SetText({"Arabic", "مرحبا"});
    EXPECT_TRUE(localized.IsEmpty());
    // A frame is stepped as well, since the failed calls must leave nothing behind that breaks the
    // next update.
    Frames(1);
}

TEST_F(Dialogs, LocalizedPromptFollowsTheInterfaceLanguage) {
    auto& table = text::Localization::Shared();
    // The phrase list can stay empty because both wordings are passed in by the caller. Only the
    // current language matters here.
    table.LoadJson(R"({"languages": ["Arabic", "English"], "phrases": {}})");
    for (const char* language : {"English", "Arabic"}) {
        table.SetCurrentLanguage(language);
        const auto translation = LocalizedPopupDialog::ForInterfaceLanguage("Are you sure?", "هل انت متأكد؟");
        EXPECT_EQ(translation.Language, language);
        LocalizedPopupDialog& dialog = LocalizedPopupDialog::ShowDialog(translation, "PopupDialog_Localized");
        ASSERT_FALSE(dialog.IsEmpty());
        auto* label = dialog.DialogText->GetComponent<ui::RichLabel>();
        ASSERT_TRUE(label);
        const bool arabic = std::string(language) == "Arabic";
        EXPECT_EQ(label->rightToLeft, arabic);
        // Arabic is stored in the order FixText gives, for a label laid out from the right, while
        // English is stored untouched.
        EXPECT_EQ(label->text(), arabic ? LocalizedArabicRichText::FixText("هل انت متأكد؟") : "Are you sure?");
        // CenterText keeps the template's own alignment.
        EXPECT_EQ(label->alignment, text::TextAlignment::MiddleCenter);
        Object::DestroyImmediate(&dialog.gameObject());
    }
    // The table is shared by the whole process, so it is emptied to keep Arabic from leaking into
    // later tests.
    table.Clear();
}

} // namespace
