#pragma once
// Tag chips: one chip per tag (its colour and "# title"), and rows of chips that always show at
// least three slots, chips first and empty placeholders after them, reusing what they made.
#include "app/model/Tag.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BaseContentView;

class TagView : public platform::Component {
public:
    Velmoro::Engine::Tags::TagPtr tag;
    platform::Handle<platform::ui::Image> BackGroundImage;

    virtual void SetTag(Velmoro::Engine::Tags::TagPtr value);
    void Awake() override;
    static void Describe(platform::TypeBuilder<TagView>& t) { t.Field("BackGroundImage", &TagView::BackGroundImage); }

protected:
    platform::ui::Label* Title();

private:
    platform::Handle<platform::ui::Label> title_;
    bool titleLooked_ = false;
};

// The search page's chip: the tag's picture, and a tap runs a search by the tag.
class TagView_Big : public TagView {
public:
    platform::Handle<platform::ui::Image> Image;

    void SetTag(Velmoro::Engine::Tags::TagPtr value) override;
    static void Describe(platform::TypeBuilder<TagView_Big>& t) {
        t.Inherit<TagView>().Field("Image", &TagView_Big::Image);
    }
};

class BaseTagsListView : public platform::Component {
public:
    static constexpr size_t MinSlots = 3;
    std::vector<platform::Handle<TagView>> tagsPool;
    std::vector<platform::Handle<platform::Object>> nilPool;

    // From tag ids: pooled chips and placeholders are reused; an unknown id is a placeholder.
    void Init(const std::vector<std::int32_t>& tags);
    // From tags: the row is made anew.
    void Init(const std::vector<Velmoro::Engine::Tags::TagPtr>& tags);
    static void Describe(platform::TypeBuilder<BaseTagsListView>&) {}

protected:
    virtual std::string TemplatePath() const = 0;

private:
    TagView* MakeChip();
    platform::Object* MakePlaceholder();
};

// A row under a content cover, filled from the cover's content.
class CoverTagsRow : public BaseTagsListView {
public:
    static inline const std::string SmallChip = "Home/Tag";
    void Awake() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<CoverTagsRow>& t) { t.Inherit<BaseTagsListView>(); }

protected:
    virtual void Fill(const Velmoro::Engine::Ver_2::Content& content) = 0;
    std::string TemplatePath() const override { return SmallChip; }

private:
    platform::Handle<BaseContentView> cover_;
    int listener_ = -1;
};

class ContentCoverTagsListView : public CoverTagsRow {
public:
    static constexpr std::int32_t PaddingTag = 9999;
    static constexpr size_t LandscapeTags = 5;
    static void Describe(platform::TypeBuilder<ContentCoverTagsListView>& t) { t.Inherit<CoverTagsRow>(); }

protected:
    void Fill(const Velmoro::Engine::Ver_2::Content& content) override;
};

class LandingPageTagsListView : public CoverTagsRow {
public:
    static void Describe(platform::TypeBuilder<LandingPageTagsListView>& t) { t.Inherit<CoverTagsRow>(); }

protected:
    void Fill(const Velmoro::Engine::Ver_2::Content& content) override { Init(content.TagsIDs); }
};

class SearchPageTagsListView : public BaseTagsListView {
public:
    static inline const std::string BigChip = "Tag (Big)";
    void Awake() override;
    void Start() override;
    static void Describe(platform::TypeBuilder<SearchPageTagsListView>& t) { t.Inherit<BaseTagsListView>(); }

protected:
    std::string TemplatePath() const override { return BigChip; }

private:
    // Scrolls to the reading start once the grid has its size (the frame after it is laid out).
    platform::Routine OpenAtTheStart(float position);
};
