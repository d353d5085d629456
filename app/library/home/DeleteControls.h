#pragma once
// Deleting stored contents from the home screen: the delete control on a stored content's cover
// (shown while the stored-contents filter is on) and the delete-downloads button, which shows only
// while the home list holds a stored content.
#include "platform/core/NotificationCenter.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

#include <vector>

class ContinousContentListView;

class ContentViewDeleteBtn : public platform::Component {
public:
    platform::Handle<platform::ui::Button> btn;
    std::vector<platform::Handle<platform::ui::Image>> images;

    void On();
    void Off();
    void Delete();
    void DeleteAction();

    void Awake() override;
    void OnEnable() override;
    static void Describe(platform::TypeBuilder<ContentViewDeleteBtn>& t) {
        t.Method("On", &ContentViewDeleteBtn::On)
            .Method("Off", &ContentViewDeleteBtn::Off)
            .Method("Delete", &ContentViewDeleteBtn::Delete)
            .Method("DeleteAction", &ContentViewDeleteBtn::DeleteAction);
    }

    // Switches every delete control under root, inactive ones included (the filter's seam).
    static void SetShown(platform::Object& root, bool shown);

private:
    void Switch(bool on);
};

class TrashButton : public platform::Component {
public:
    static constexpr float MinInterval = 0.5f;
    static constexpr float TimerCap = 4;

    platform::Handle<platform::Object> TrashGO;
    platform::Handle<ContinousContentListView> list;
    float timer = TimerCap;

    void UpdateTrashIconState();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnUpdateTrashIconState(const platform::Notification& n);
    void OnDownloadComplete(const platform::Notification& n);
    static void Describe(platform::TypeBuilder<TrashButton>& t) {
        t.Field("TrashGO", &TrashButton::TrashGO)
            .Field("timer", &TrashButton::timer)
            .Method("UpdateTrashIconState", &TrashButton::UpdateTrashIconState);
    }
};
