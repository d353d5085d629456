// The account facade: each operation behind the busy overlay, the error dialog with the store's
// text, the contact record after a registration or a social sign-in, and the account panel's copy.
#include "AccountsTestSupport.h"

#include "app/accounts/AuthunticationMaster.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/ui/Label.h"

using namespace accountstest;
using Velmoro::Engine::Authuntication::AuthunticationMaster;
using Store = InternalAuthunticationMaster;

namespace {

using Facade = AccountsTest;

// The text a refused login must show; it is compared after passing through ShownAs, because the
// dialog's template decides how a text ends up in the label.
const char* const kLoginFailed = "خطأ في البريد المستخدم او كلمة المرور";

// Gives a marker string when the text object or its label is absent, so a broken dialog shows up
// as a readable mismatch and not as a null dereference.
std::string LabelOf(const PopupDialog& dialog) {
    if (!dialog.DialogText) return "<no text>";
    const auto* label = dialog.DialogText->gameObject().GetComponent<platform::ui::Label>();
    return label ? label->text() : "<no label>";
}

// The text the error dialog shows for `text`, as its own template lays it out.
std::string ShownAs(const std::string& text) {
    // Opens a real dialog from the same template that errors use, so both sides of a comparison
    // have gone through the same layout.
    PopupDialog& reference = PopupDialog::ShowDialog(text, AuthunticationMaster::ERROR_DIALOG);
    const std::string shown = LabelOf(reference);
    // Removed at once, so a later FindObjectOfType<PopupDialog> cannot pick up this reference in
    // place of a dialog the facade opened.
    platform::Object::DestroyImmediate(&reference.gameObject());
    return shown;
}

TEST_F(Facade, AFailedLoginOpensTheErrorDialogThenCallsBackWithNothing) {
    bool called = false;
    // Starts non-null, so the null check below proves that the callback passed nothing; an
    // untouched variable would fail it.
    UserPtr given = std::make_shared<User>();
    std::string dialogAtCallback;
    AuthunticationMaster::Instance()->Login("nobody@example.org", "pw", [&](UserPtr user) {
        called = true;
        given = user;
        // The dialog is looked up inside the callback, which is what proves that it was open
        // before the caller heard of the failure.
        const PopupDialog* dialog = platform::FindObjectOfType<PopupDialog>();
        dialogAtCallback = dialog ? LabelOf(*dialog) : "<no dialog>";
    });
    // No frame has been stepped yet, so the overlay must go up within the call itself.
    EXPECT_TRUE(LoadingBar::IsShown());
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(dialogAtCallback, ShownAs(kLoginFailed));
    // Guards the line above: if LabelOf gave a marker such as "<no label>" for both dialogs, they
    // would match whatever text was shown.
    EXPECT_NE(dialogAtCallback, ShownAs("another text"));
    EXPECT_FALSE(LoadingBar::IsShown());
}

TEST_F(Facade, ALoginGivesAUserOfTheTypedEmailOnlyAndARegistrationSendsTheContactRecord) {
    auto form = std::make_shared<User>();
    form->email = "form@example.org";
    form->name = "Sami";
    form->phone = "0790000000";
    form->country = "Jordan";
    UserPtr registered;
    int completes = 0;
    AuthunticationMaster::Instance()->RegisterLogic(
        form, "pw-r", [&](UserPtr user) { registered = user; }, [&] { ++completes; });
    EXPECT_TRUE(LoadingBar::IsShown());
    // Waits for the record as well as the completion, since the completion alone does not show
    // that the record has reached the server.
    ASSERT_TRUE(StepUntil([&] { return completes == 1 && Accounts().Subscribers().size() == 1; }));
    // Compares pointers: the callback gets the very object that was passed in, not a copy of it.
    EXPECT_EQ(registered, form);
    EXPECT_FALSE(LoadingBar::IsShown());
    const auto record = Accounts().Subscribers()[0];
    EXPECT_EQ(record.email, "form@example.org");
    EXPECT_EQ(record.name, "Sami");
    EXPECT_EQ(record.phone, "0790000000");
    // The form's country travels in the record's address field.
    EXPECT_EQ(record.address, "Jordan");
    EXPECT_EQ(record.provider, "email");
    EXPECT_EQ(record.userId, Store::Instance()->Current_User().id); // signed and sent as the new user's

    // The same address again: the store's text in the dialog, the completion still called.
    AuthunticationMaster::Instance()->RegisterLogic(
        form, "pw-r", [&](UserPtr) { FAIL() << "registered twice"; }, [&] { ++completes; });
    // The counter goes from 1 to 2, so a refused registration still completes exactly once while
    // its success callback stays silent.
    ASSERT_TRUE(StepUntil([&] { return completes == 2; }));
    EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr);
    EXPECT_FALSE(LoadingBar::IsShown());

    // Ends the session left by the registration, so the login below starts with nobody signed in.
    Store::Instance()->Logout();
    UserPtr loggedIn;
    AuthunticationMaster::Instance()->Login("form@example.org", "pw-r", [&](UserPtr user) { loggedIn = user; });
    ASSERT_TRUE(StepUntil([&] { return loggedIn != nullptr; }));
    EXPECT_EQ(loggedIn->email, "form@example.org");
    EXPECT_TRUE(loggedIn->id.empty() && loggedIn->token.empty() && loggedIn->name.empty());
    EXPECT_FALSE(LoadingBar::IsShown());
}

TEST_F(Facade, ASocialProfileWithoutAnEmailSignsInAndSendsNoContactRecord) {
    auto profile = std::make_shared<User>();
    profile->name = "Huda";
    UserPtr signedIn;
    AuthunticationMaster::Instance()->LoginFacebook(
        profile, "fb-5", [&](UserPtr user) { signedIn = user; }, [] { FAIL() << "failed"; });
    ASSERT_TRUE(StepUntil([&] { return signedIn != nullptr; }));
    EXPECT_EQ(signedIn, profile);
    // The profile was created without a token, so the sign-in filled it in on the caller's own
    // object.
    EXPECT_FALSE(signedIn->token.empty());
    const auto sent = Server().RequestsTo("/api/users.json");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FieldNames(sent[0].body), (std::vector<std::string>{"auth[provider]", "auth[uid]", "secret"}));
    EXPECT_TRUE(Server().RequestsTo("/api/subscribers.json").empty());

    // An empty social id signs nobody in, and no contact record goes out for it, e-mail or not:
    // the record belongs to a sign-in that succeeded.
    profile->email = "huda@example.org";
    // Without this the first sign-in's session would still be current when the empty id is tried.
    Store::Instance()->Logout();
    AuthunticationMaster::Instance()->LoginFacebook(
        profile, "", [](UserPtr) { FAIL() << "signed in"; }, [] { FAIL() << "failed"; });
    // The condition never holds, so this runs out its 0.5 seconds and gives a stray request or
    // callback time to appear; the result is ignored for that reason.
    StepUntil([] { return false; }, 0.5);
    EXPECT_TRUE(Accounts().Subscribers().empty());
    EXPECT_TRUE(Server().RequestsTo("/api/subscribers.json").empty());
    // The one request is the first sign-in's, so the empty id sent none.
    EXPECT_EQ(Server().RequestsTo("/api/users.json").size(), 1u);
}

TEST_F(Facade, ThePanelsCopyIsOfferedOldThenNewAndInitLogsOutWhenNobodyIsStored) {
    AuthunticationMaster* facade = AuthunticationMaster::Instance();
    std::vector<std::string> seen;
    facade->InitCurrentUserData([&](UserPtr user) { seen.push_back(user->email); });
    EXPECT_TRUE(seen.empty()); // nobody logged in

    ASSERT_TRUE(RegisterAndLogIn("copy@example.org", "pw").succeeded);
    // A null callback is accepted; the call is made just to fill CachedUser.
    facade->InitCurrentUserData(nullptr);
    // Marks the cached copy, so the order of the two callbacks can be told apart: the cached user
    // comes first, then one read afresh.
    facade->CachedUser->email = "older copy";
    facade->InitCurrentUserData([&](UserPtr user) { seen.push_back(user->email); });
    EXPECT_EQ(seen, (std::vector<std::string>{"older copy", "copy@example.org"}));
    EXPECT_TRUE(facade->CachedUser->id.empty());

    // Leaves the user id stored without its token. Init must treat that as nobody logged in and
    // clear the leftover id too.
    platform::storage::Credentials::Remove(Store::USER_TOKEN_KEY); // half-stored
    facade->Init();
    EXPECT_FALSE(facade->IsCurrentUser());
    EXPECT_EQ(facade->CachedUser, nullptr);
    EXPECT_FALSE(platform::storage::Preferences::HasKey(Store::USER_ID_KEY));
}

} // namespace
