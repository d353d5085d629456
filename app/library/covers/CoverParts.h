#pragma once
// The parts of a content cover that redraw from its content each time the cover is given one: the
// category icon, the cover picture with its download mark, the title and the language colour.
#include "app/model/Content.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

class BaseContentView;

// Finds the cover among its ancestors when created and redraws on each content set.
class ContentCoverPart : public platform::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<ContentCoverPart>&) {}

protected:
    virtual void OnContentSet(const Velmoro::Engine::Ver_2::ContentPtr& content) = 0;
    BaseContentView* Cover() const { return cover_.Get(); }
    platform::Handle<BaseContentView> cover_;

private:
    int listener_ = -1;
};

class ContentCoverIcon : public ContentCoverPart {
public:
    std::shared_ptr<platform::Sprite> StoryIcon, SongIcon, ActivityIcon;
    static void Describe(platform::TypeBuilder<ContentCoverIcon>& t);

protected:
    void OnContentSet(const Velmoro::Engine::Ver_2::ContentPtr& content) override;
};

class ContentCoverImage : public ContentCoverPart {
public:
    platform::Handle<platform::ui::RawImage> StaticImageHolder;
    platform::Handle<platform::ui::Image> DownloadIcon;
    float cornerRadius = 0.08f; // of the picture's shorter side

    // Shows the picture's rounded copy (kept by the picture's URL when given).
    void ApplyStaticImage(std::shared_ptr<platform::Texture> texture, const std::string& url = "");
    static void Describe(platform::TypeBuilder<ContentCoverImage>& t);

protected:
    void OnContentSet(const Velmoro::Engine::Ver_2::ContentPtr& content) override;

private:
    void FitCover(int width, int height);
    platform::Vector2 box_;
    float boxTop_ = 0;
    bool boxPlaced_ = false;
};

class ContentCoverTitle : public ContentCoverPart {
public:
    void SetTitle(const std::string& title);
    void SetTitle(const Velmoro::Engine::Ver_2::Content& content);
    // The title a cover shows: an Activity's English title while the content language is English.
    static const std::string& TitleOf(const Velmoro::Engine::Ver_2::Content& content);
    static void Describe(platform::TypeBuilder<ContentCoverTitle>& t) { t.Inherit<ContentCoverPart>(); }

protected:
    void OnContentSet(const Velmoro::Engine::Ver_2::ContentPtr& content) override;
};

class ContentCoverLanguageColor : public ContentCoverPart {
public:
    platform::Handle<platform::ui::Image> Image;
    static platform::Color ColorFor(const Velmoro::Engine::Ver_2::Content& content);
    static void Describe(platform::TypeBuilder<ContentCoverLanguageColor>& t);

protected:
    void OnContentSet(const Velmoro::Engine::Ver_2::ContentPtr& content) override;
};
