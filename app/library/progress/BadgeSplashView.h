#pragma once
// The badge dialogs: announcing newly earned badges one after another (each for at most 11
// seconds, or until closed), showing one earned badge again, and the locked-badge dialog. Each is
// made from a template of the app's resources whose parts the view's fields name; the view writes
// the badge's name (shaped Arabic), shows its picture with a little bounce and plays its message
// sound. The queue, timing, back key and earning rules live here too.
#include "app/foundation/text/ArabicText.h"
#include "app/library/progress/Achievement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

#include <deque>
#include <functional>
#include <optional>

// A badge picture of the resources on an image; a path that names none leaves the image's own
// picture and says so.
void ShowBadgePicture(platform::ui::Image* image, const std::string& path, const Achievement& badge);

class BadgeSplashView : public platform::Component {
public:
    static constexpr float CloseAfterSeconds = 11;
    static inline const std::string DialogResource = "BadgeSplashDialog";

    // The template's parts; any may be missing (a bare dialog draws and plays nothing).
    platform::Handle<platform::ui::Image> BadgeIcon;
    platform::Handle<platform::ui::Button> CloseButton;
    platform::Handle<ArabicText> AchievementNameText;
    platform::Handle<platform::AudioSource> AchievementMessageAudio;
    // The heading over the badge and its caption, written once when the dialog is made.
    platform::Handle<ArabicText> TitleText;
    std::string Title;

    // Runs ParseAchievements and announces what it earned, in that order.
    static void Show();
    // Opens a dialog for the first badge and hands it the rest.
    static void Show(std::deque<Achievement> queue);
    // One badge, no queue (a tap on an earned badge in the list).
    static void Show(const Achievement& badge);

    void SetAchievement(const Achievement& badge);
    // Closes the dialog (once: a second call in the same frame finds it going) and opens the next
    // queued badge.
    void CloseDialog();

    void Awake() override;
    void Start() override;
    void Update() override;

    const std::optional<Achievement>& Shown() const { return achievement_; }
    const std::deque<Achievement>& Remaining() const { return queue_; }

    // Test seams. CreateDialog makes the dialog and gives its view; unset, the template DialogResource is used
    // when the resources have it, else a bare object carrying the view. Present is told of every
    // badge once the dialog has shown it (the view has already drawn it and started its sound).
    struct Presentation {
        std::function<BadgeSplashView*()> CreateDialog;
        std::function<void(BadgeSplashView&, const Achievement&)> Present;
    };
    static Presentation& Seams();

    static void Describe(platform::TypeBuilder<BadgeSplashView>& type) {
        type.Field("BadgeIcon", &BadgeSplashView::BadgeIcon)
            .Field("CloseButton", &BadgeSplashView::CloseButton)
            .Field("AchievementNameText", &BadgeSplashView::AchievementNameText)
            .Field("AchievementMessageAudio", &BadgeSplashView::AchievementMessageAudio)
            .Field("TitleText", &BadgeSplashView::TitleText)
            .Field("Title", &BadgeSplashView::Title)
            .Method("CloseDialog", &BadgeSplashView::CloseDialog);
    }

private:
    static BadgeSplashView* CreateDialog();
    std::deque<Achievement> queue_;
    std::optional<Achievement> achievement_;
};

// The locked-badge dialog: the badge's Name between two double quotes, its IconGrey, and the
// template's own message (never the badge's); the close button and the back key destroy it.
class BadgeGraySplashView : public platform::Component {
public:
    static inline const std::string DialogResource = "BadgeGray";

    platform::Handle<platform::ui::Image> BadgeIcon;
    platform::Handle<platform::ui::Button> CloseButton;
    platform::Handle<ArabicText> AchievementNameText;
    platform::Handle<ArabicText> AchievementMessageText;
    // What AchievementMessageText says, written once when the dialog is made.
    std::string LockedMessage;

    static BadgeGraySplashView* Show(const Achievement& badge);
    void Close();
    void Awake() override;
    void Update() override;

    const std::optional<Achievement>& Shown() const { return achievement_; }
    std::string NameText() const;

    // Test seam: told of the badge once the dialog has shown it. Unset: nothing more.
    static std::function<void(BadgeGraySplashView&, const Achievement&)>& Present();

    static void Describe(platform::TypeBuilder<BadgeGraySplashView>& type) {
        type.Field("BadgeIcon", &BadgeGraySplashView::BadgeIcon)
            .Field("CloseButton", &BadgeGraySplashView::CloseButton)
            .Field("AchievementNameText", &BadgeGraySplashView::AchievementNameText)
            .Field("AchievementMessageText", &BadgeGraySplashView::AchievementMessageText)
            .Field("LockedMessage", &BadgeGraySplashView::LockedMessage)
            .Method("Close", &BadgeGraySplashView::Close);
    }

private:
    std::optional<Achievement> achievement_;
};
