#pragma once
// The progress bar of a content's download: shown while the content is queued or downloading,
// filled by the queue's progress notifications, gone when its download ends.
#include "app/model/Content.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

class BaseContentView;

class DownloadingBar : public platform::Component {
public:
    platform::Handle<platform::ui::Image> LoaderFill;
    platform::Handle<platform::ui::Label> LoaderPercentageText;
    Velmoro::Engine::Ver_2::ContentPtr story;

    void SetContent(Velmoro::Engine::Ver_2::ContentPtr content);
    void ClearContent();
    void SetProgress(float p);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnDownloadStart(const platform::Notification& n);
    void OnDownloadInProgress(const platform::Notification& n);
    void OnDownloadComplete(const platform::Notification& n);
    void OnDownloadSuccess(const platform::Notification& n);

    // The label for a progress: never below 1 %, so a waiting download reads as begun.
    static std::string PercentText(float p);

    static void Describe(platform::TypeBuilder<DownloadingBar>& t);

protected:
    virtual void Created();
    bool IsFor(const Velmoro::Engine::Ver_2::ContentPtr& other) const;
};

// The bar inside a content cover: it follows the cover's content.
class ContentCoverDownloadingBar : public DownloadingBar {
public:
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<ContentCoverDownloadingBar>& t) { t.Inherit<DownloadingBar>(); }

protected:
    void Created() override;

private:
    platform::Handle<BaseContentView> cover_;
    int setListener_ = -1, clearListener_ = -1;
};
