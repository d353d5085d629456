#pragma once
// The badge dialogs' behaviour: announcing newly earned badges one after another (each for at most
// 11 seconds, or until closed), showing one earned badge again, and the locked-badge dialog. What
// the dialogs draw and play (name text, icon, message audio) is the dialog kit's, reached through
// Presentation; the queue, timing, back key and earning rules live here.
#include "app/library/Achievement.h"
#include "platform/core/Types.h"

#include <deque>
#include <functional>
#include <optional>

class BadgeSplashView : public platform::Component {
public:
    static constexpr float CloseAfterSeconds = 11;
    static inline const std::string DialogResource = "BadgeSplashDialog";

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

    void Start() override;
    void Update() override;

    const std::optional<Achievement>& Shown() const { return achievement_; }
    const std::deque<Achievement>& Remaining() const { return queue_; }

    // The dialog kit's part. CreateDialog makes the dialog from DialogResource and gives its view;
    // unset, the resource's template is used when there is one, else a bare object carrying the
    // view. Present shows the badge's Name, Icon and plays MessageAudio; unset, nothing is drawn.
    struct Presentation {
        std::function<BadgeSplashView*()> CreateDialog;
        std::function<void(BadgeSplashView&, const Achievement&)> Present;
    };
    static Presentation& Seams();

    static void Describe(platform::TypeBuilder<BadgeSplashView>& type) {
        type.Method("CloseDialog", &BadgeSplashView::CloseDialog);
    }

private:
    static BadgeSplashView* CreateDialog();
    std::deque<Achievement> queue_;
    std::optional<Achievement> achievement_;
};

// The locked-badge dialog: the badge's Name between two double quotes and its IconGrey; the close
// button and the back key destroy it.
class BadgeGraySplashView : public platform::Component {
public:
    static inline const std::string DialogResource = "BadgeGray";

    static BadgeGraySplashView* Show(const Achievement& badge);
    void Close();
    void Update() override;

    const std::optional<Achievement>& Shown() const { return achievement_; }
    std::string NameText() const;

    // Present shows NameText and IconGrey; unset, nothing is drawn.
    static std::function<void(BadgeGraySplashView&, const Achievement&)>& Present();

    static void Describe(platform::TypeBuilder<BadgeGraySplashView>& type) {
        type.Method("Close", &BadgeGraySplashView::Close);
    }

private:
    std::optional<Achievement> achievement_;
};
