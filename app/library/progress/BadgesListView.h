#pragma once
// The dashboard's badge list: every badge of the table, the earned ones first, one made per frame
// so opening the dashboard never stalls, then the strip glides to its end. A tap on an earned badge
// shows it again; a tap on a locked one shows what it will be. Neither earns anything.
#include "app/foundation/text/ArabicText.h"
#include "app/library/progress/Achievement.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

#include <optional>

class BadgeImageView : public platform::Component {
public:
    platform::Handle<ArabicText> nameText;
    // The badge's picture and its button; found on the view's own object when not given.
    platform::Handle<platform::ui::Image> Icon;
    platform::Handle<platform::ui::Button> Button;

    void Awake() override;
    // Keeps the badge, writes its name, and shows it earned (its picture; a tap announces it) or
    // locked (its grey picture; a tap opens the locked-badge dialog).
    void SetAchievement(const Achievement& badge);
    // The name shown: EnName when the interface language is English and the badge has one, else Name.
    static const std::string& NameOf(const Achievement& badge);
    // A badge earned since SetAchievement shows its picture now; its tap stays as it was.
    void Validate();

    const std::optional<Achievement>& Badge() const { return badge_; }
    bool ShowsEarned() const { return showsEarned_; }
    bool TapOpensLocked() const { return tapOpensLocked_; }

    static void Describe(platform::TypeBuilder<BadgeImageView>& t) {
        t.Field("nameText", &BadgeImageView::nameText)
            .Field("Icon", &BadgeImageView::Icon)
            .Field("Button", &BadgeImageView::Button);
    }

private:
    void OnTap();
    void ShowPicture(bool earned);
    std::optional<Achievement> badge_;
    bool showsEarned_ = false;
    bool tapOpensLocked_ = false;
};

class BadgesListView : public platform::Component {
public:
    static constexpr float ScrollSeconds = 1;

    // The badge view template (kept inactive in the scene); copies go under this object.
    platform::Handle<BadgeImageView> BadgeTemplate;

    void Start() override;
    // Validates every badge view among the list's descendants.
    void Validate();
    // The table, earned badges first, each part in table order.
    static std::vector<Achievement> Ordered(const std::vector<Achievement>& table);
    bool Filled() const { return filled_; }

    static void Describe(platform::TypeBuilder<BadgesListView>& t) {
        t.Field("BadgeTemplate", &BadgesListView::BadgeTemplate).Method("Validate", &BadgesListView::Validate);
    }

private:
    platform::Routine Fill();
    bool filled_ = false;
};
