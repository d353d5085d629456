#pragma once
// The older list of the library in two horizontal rows (`ContentListView` with its rows and the
// back button), and a packer of cover templates into rows and groups (`ContentListLayout`). The
// home scene opens the row list from its top menu, over the home list: when shown it takes the
// home list's cleaned contents and shows the page filter. Each row feeds its entities, in cell
// order, to the recycling cover list on its own object.
#include "app/model/Content.h"
#include "app/model/Entity.h"
#include "app/model/IFilter.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ContentListView;
class ContinousContentListView;

class ContentListRow : public platform::Component {
public:
    using EntityPtr = std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>;
    std::vector<EntityPtr> List;

    void Init();
    // Reloads at a normalized position, and once more at it on the next frame; the row's cover
    // list (on the same object) is given the entities in cell order.
    void ReloadData(float position);
    float Position() const { return position_; }
    int NumberOfCells() const { return static_cast<int>(List.size()); }
    // The row runs in reverse: cell d shows entity count - 1 - d.
    EntityPtr EntityAt(int dataIndex) const;
    // 1024 for a collection or a landscape content, else 512; doubled on phones.
    static float CellSize(const Velmoro::Engine::Ver_2::Entity& entity, bool phone);

    static void Describe(platform::TypeBuilder<ContentListRow>&) {}

private:
    platform::Routine ReloadNextFrame(float position);
    void FeedCells(float position);
    float position_ = 1;
    bool reloadAsked_ = false;
};

class ContentListView : public platform::Component {
public:
    using EntityPtr = ContentListRow::EntityPtr;
    using FilterPtr = std::shared_ptr<const Velmoro::Engine::Filter::IFilter>;

    platform::Handle<platform::Object> FavEmptyState;
    platform::Handle<platform::Object> DownloadedEmptyState;
    std::optional<std::vector<Velmoro::Engine::Ver_2::ContentPtr>> AllContent;
    std::array<platform::Handle<ContentListRow>, 2> ParentsLayout;
    static inline std::optional<std::array<float, 2>> ParentsLayoutScrollPosition;

    void Init(std::vector<EntityPtr> entities);
    void Filter(FilterPtr filter);
    void ForceFilter(FilterPtr filter);
    void UpdateScrollPositions();

    // The rows not given by the scene are the first two rows among its children.
    void Awake() override;
    // Shown: the first time, the home list's cleaned contents; then the page filter.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<ContentListView>& t);

private:
    void Show(const std::vector<Velmoro::Engine::Ver_2::ContentPtr>& result, bool showCollections, bool forced);
    void Add(EntityPtr entity);
    std::vector<EntityPtr> entities_;
    size_t nextRow_ = 0;
    platform::Handle<ContinousContentListView> homeList_;
    int listener_ = -1;
};

class BackToMainList : public platform::Component {
public:
    void OnClick();
    static void Describe(platform::TypeBuilder<BackToMainList>& t) { t.Method("OnClick", &BackToMainList::OnClick); }
};

// Packs covers into rows of two slots and groups of two rows on tablets; on phones every cover
// goes under the packer itself.
class ContentListLayout : public platform::Component {
public:
    int EdgeLength = 512;
    int InbetweenSpace = 50;
    std::string ContentCoverTemplate; // the cover template's resource name

    struct Space {
        int spaces = 2;
        platform::Handle<platform::Object> Row;
    };
    std::vector<Space> rows;

    // The size of a cover of a kind, and the slots it takes on a tablet (a portrait cover none).
    static platform::Vector2 CoverSize(Velmoro::Engine::Ver_2::Content::CoverSizeType size, int edge, int space,
                                       bool phone);
    static int Slots(Velmoro::Engine::Ver_2::Content::CoverSizeType size);

    platform::Object* AddNewCover(Velmoro::Engine::Ver_2::Content::CoverSizeType size);
    static void Describe(platform::TypeBuilder<ContentListLayout>& t) {
        t.Field("EdgeLength", &ContentListLayout::EdgeLength)
            .Field("InbetweenSpace", &ContentListLayout::InbetweenSpace)
            .Field("ContentCoverTemplate", &ContentListLayout::ContentCoverTemplate);
    }

private:
    platform::Object* ParentFor(int slots);
};
