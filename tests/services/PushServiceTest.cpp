/*
 * Drives the static push service through starting up, handing over opened notifications and asking
 * for permission. The service keeps its state between calls, so the fixture resets it around each
 * test. Initialisation takes two calls in order: StartInit takes the id and the callback, and
 * EndInit finishes, after which opened notifications reach that callback.
 */
#include "platform/services/PushService.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using platform::services::PushInFocusDisplay;
using platform::services::PushNotification;
using platform::services::PushService;

namespace {
class Push : public ::testing::Test {
protected:
    // Resetting on both sides keeps state left by other tests out, and drops callbacks that
    // capture a finished test's locals by reference.
    Push() { PushService::Reset(); }
    ~Push() override { PushService::Reset(); }
};
} // namespace

TEST_F(Push, StartsWithACanonicalIdAndHandsOpenedNotificationsOn) {
    std::string openedId;
    PushService::StartInit("0F8E2C1A-9b3d-4e5f-a6b7-c8d9e0f1a2b3", [&](const PushNotification& n) { openedId = n.id; });
    PushService::NotificationOpened({"early", "", "", ""});
    EXPECT_EQ(openedId, "") << "nothing is delivered before the initialisation is finished";
    PushService::EndInit();
    PushService::SetInFocusDisplaying(PushInFocusDisplay::Notification);
    EXPECT_TRUE(PushService::IsInitialized());
    EXPECT_EQ(PushService::InFocusDisplaying(), PushInFocusDisplay::Notification);
    PushService::NotificationOpened({"n1", "Title", "Body", "{}"});
    EXPECT_EQ(openedId, "n1");
}

TEST_F(Push, MalformedIdsThrowAndAnEmptyIdSwitchesPushOffWithOneWarning) {
    // One id lacks the layout, one has the 32 hex digits without hyphens, and one ends in "z",
    // which is no hex digit.
    for (const char* bad : {"not-a-uuid", "0f8e2c1a9b3d4e5fa6b7c8d9e0f1a2b3", "0f8e2c1a-9b3d-4e5f-a6b7-c8d9e0f1a2bz"})
        EXPECT_THROW(PushService::StartInit(bad, {}), std::invalid_argument) << bad;
    // A rejected id does not count as a start, so finishing throws; the empty id below does count.
    EXPECT_THROW(PushService::EndInit(), std::logic_error);

    platform::LogCapture log;
    PushService::StartInit("", {});
    EXPECT_NO_THROW(PushService::EndInit());
    EXPECT_FALSE(PushService::IsEnabled());
    EXPECT_FALSE(PushService::IsInitialized());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(Push, PermissionPromptReportsTheAnswer) {
    for (bool answer : {true, false}) {
        PushService::SetPromptDialog([answer] { return answer; });
        std::optional<bool> reported;
        PushService::PromptForPushNotificationsWithUserResponse([&](bool accepted) { reported = accepted; });
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, answer);
    }
}

TEST_F(Push, HeadlessPromptHasNobodyToAskAndDeclines) {
    platform::Settings::MutableCommand().headless = true;
    std::optional<bool> reported;
    PushService::PromptForPushNotificationsWithUserResponse([&](bool accepted) { reported = accepted; });
    // Put back before the ASSERT, because a fatal assertion returns at once and would leave the
    // process-wide setting headless.
    platform::Settings::MutableCommand().headless = false;
    ASSERT_TRUE(reported.has_value());
    EXPECT_FALSE(*reported);
}
