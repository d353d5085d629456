/*
 * Builds rows of tag chips from templates and keeps them in step with what they describe. A
 * cover's row refills each time its cover announces new content, going through the overload of
 * Init that takes ids and recycles chips and placeholders. The search page builds its row once, in
 * Awake, through the overload that takes tags, then sizes its grid and scrolls to the reading
 * start. In both cases SetTag dresses the chip and makes it visible.
 */
#include "app/library/home/TagChips.h"

#include "app/catalogue/TagRepository.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/text/ArabicText.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using Velmoro::Engine::Tags::Tag;
using Velmoro::Engine::Tags::TagPtr;
using Velmoro::Engine::Ver_2::CatalogueHooks;
using Velmoro::Engine::Ver_2::Content;

namespace {

std::string SinceStart() {
    std::ostringstream out;
    out << platform::Time::realtimeSinceStartup();
    return out.str();
}

} // namespace

// ---- chips ----

void TagView::Awake() {
    if (!BackGroundImage) BackGroundImage.Reset(GetComponent<platform::ui::Image>());
}

platform::ui::Label* TagView::Title() {
    // The flag also remembers a failed search, so a chip without a label is not searched again on
    // every call.
    if (!titleLooked_) {
        title_.Reset(GetComponentInChildren<platform::ui::Label>(true));
        titleLooked_ = true;
    }
    return title_.Get();
}

void TagView::SetTag(TagPtr value) {
    // Activation comes before the null test, so a null tag shows the chip with its earlier tag,
    // colour and title unchanged.
    object().SetActive(true);
    if (!value) return;
    tag = std::move(value);
    if (auto* background = BackGroundImage.Get()) background->color = tag->BGColor;
    if (platform::ui::Label* label = Title()) {
        const std::string text = tag->GetTitle(CatalogueHooks::ContentLanguage());
        // Where the label has an ArabicText, the title goes through it instead of straight to the
        // label.
        if (auto* shaped = label->GetComponent<ArabicText>()) shaped->SetText(text);
        else label->SetText(text);
    }
}

void TagView_Big::SetTag(TagPtr value) {
    TagView::SetTag(value);
    if (!tag) return;
    // The sprite comes through a callback, so the chip is held by a handle and a late answer to a
    // destroyed chip is dropped.
    platform::Handle<TagView_Big> self(this);
    Velmoro::Engine::Repository::TagRepository::GetTagSprite(*tag, [self](std::shared_ptr<platform::Sprite> sprite) {
        if (TagView_Big* chip = self.Get())
            if (auto* image = chip->Image.Get()) image->sprite = std::move(sprite);
    });
    auto* search = GetComponent<FilterByTag>();
    if (!search) search = object().AddComponent<FilterByTag>();
    search->Tag = std::make_shared<Tag>(tag->ID);
    // Added at run time, the button has no list set in the scene: it searches the home list.
    search->listView.Reset(platform::FindObjectOfType<ContinousContentListView>());
    // SetTag can run again on the same chip. Without this, one tap would also run the listeners of
    // earlier tags.
    search->OnFilter.RemoveAllListeners();
    // The listener shares ownership of this tag, so a tap uses the tag set together with it, even
    // if the member changes later.
    const TagPtr shown = tag;
    search->OnFilter.AddListener([shown] {
        SFXMaster::Instance()->SearchSFX();
        if (SearchPanel* panel = SearchPanel::Find()) panel->HideToSearch(*shown);
        EventsMaster::Instance()->EventFired(EventsMaster::EventScope::Search, EventsMaster::EventType::Start,
                                             shown->ID_string());
        BadgeSplashView::Show();
    });
}

// ---- rows ----

TagView* BaseTagsListView::MakeChip() {
    auto prefab = platform::Prefab::FromResources(TemplatePath());
    platform::Object* made = prefab ? prefab->Instantiate(&object()) : nullptr;
    if (!made) {
        platform::Log::Error("Tag chip template missing: " + TemplatePath());
        return nullptr;
    }
    made->SetName("Tag : " + SinceStart());
    TagView* chip = made->GetComponent<TagView>();
    // A template without a chip component gets a plain TagView. A missing template gives null
    // instead, which both Init overloads test before use.
    if (!chip) chip = made->AddComponent<TagView>();
    return chip;
}

platform::Object* BaseTagsListView::MakePlaceholder() {
    return platform::Object::Create("nil  " + SinceStart(), &object(), true);
}

void BaseTagsListView::Init(const std::vector<std::int32_t>& tags) {
    // Switching everything off marks the whole pool as free: below, an inactive entry is one that
    // can be taken. The pools grow to the largest need so far and are not trimmed here.
    for (auto& chip : tagsPool)
        if (TagView* c = chip.Get()) c->object().SetActive(false);
    for (auto& nil : nilPool)
        if (platform::Object* n = nil.Get()) n->SetActive(false);
    const size_t slots = std::max(MinSlots, tags.size());
    for (size_t i = 0; i < slots; ++i) {
        TagPtr known = i < tags.size() ? Velmoro::Engine::Repository::TagRepository::GetByID(tags[i]) : nullptr;
        if (known) {
            TagView* chip = nullptr;
            for (auto& pooled : tagsPool)
                if (TagView* c = pooled.Get(); c && !c->object().activeSelf()) {
                    chip = c;
                    break;
                }
            if (!chip && (chip = MakeChip())) tagsPool.emplace_back(chip);
            // Reused chips keep their place among the row's children, so order them as they come.
            if (chip) {
                chip->object().SetAsLastSibling();
                // SetTag activates the chip, which marks it as taken before the next slot searches
                // the pool.
                chip->SetTag(known);
            }
            continue;
        }
        platform::Object* nil = nullptr;
        for (auto& pooled : nilPool)
            if (platform::Object* n = pooled.Get(); n && !n->activeSelf()) {
                nil = n;
                break;
            }
        if (!nil) {
            nil = MakePlaceholder();
            nilPool.emplace_back(nil);
        }
        nil->SetActive(true);
    }
    // Placeholders move behind the chips. For ids known, unknown, known the row reads chip, chip,
    // placeholder.
    for (auto& nil : nilPool)
        if (platform::Object* n = nil.Get()) n->SetAsLastSibling();
}

void BaseTagsListView::Init(const std::vector<TagPtr>& tags) {
    for (platform::Object* child : object().Children()) platform::Object::Destroy(child);
    // The pooled handles point at the children just destroyed. What is made below stays out of the
    // pools and goes with the other children on the next call.
    tagsPool.clear();
    nilPool.clear();
    const size_t slots = std::max(MinSlots, tags.size());
    for (size_t i = 0; i < slots; ++i) {
        // A null tag keeps its place here: tag, null, tag gives chip, placeholder, chip.
        if (i < tags.size() && tags[i]) {
            if (TagView* chip = MakeChip()) chip->SetTag(tags[i]);
        } else {
            MakePlaceholder();
        }
    }
}

void CoverTagsRow::Awake() {
    cover_.Reset(GetComponentInParent<BaseContentView>());
    if (BaseContentView* cover = cover_.Get()) {
        platform::Handle<CoverTagsRow> self(this);
        listener_ = cover->OnContentSet.AddListener([self] {
            if (CoverTagsRow* row = self.Get())
                if (BaseContentView* c = row->cover_.Get(); c && c->content) row->Fill(*c->content);
        });
    }
}

void CoverTagsRow::OnDestroy() {
    // The cover may be destroyed before its row, in which case there is no listener left to
    // remove.
    if (BaseContentView* cover = cover_.Get()) cover->OnContentSet.RemoveListener(listener_);
}

void ContentCoverTagsListView::Fill(const Content& content) {
    // The padding is written into the shared catalogue record, so the landing page's chips of this
    // content see the same five slots. Covers live on the main thread, as do all readers of the list.
    if (content.CoverSize == Content::CoverSizeType::Landscape) {
        // A second fill with the same content finds five ids and adds nothing; longer lists are
        // left whole.
        auto& ids = const_cast<Content&>(content).TagsIDs;
        while (ids.size() < LandscapeTags) ids.push_back(PaddingTag);
    }
    Init(content.TagsIDs);
}

void SearchPageTagsListView::Awake() {
    std::vector<TagPtr> shown;
    // Tags without an image are left out, since the big chip shows the tag's picture.
    for (const TagPtr& tag : Velmoro::Engine::Repository::TagRepository::GetAllTags())
        if (tag && tag->HasImage) shown.push_back(tag);
    Init(shown);
}

void SearchPageTagsListView::Start() {
    auto* scroll = GetComponentInParent<platform::ui::ScrollRect>();
    // The grid reads from the right in Arabic, where it opens, and from the left otherwise; its
    // cells are sized so that whole columns fill the view there, none cut at its edge.
    const bool arabic = CurrentInterfaceLanguage() == InterfaceLanguage::Arabic;
    if (auto* grid = GetComponent<platform::ui::GridLayoutGroup>()) {
        grid->rightToLeft = arabic;
        const platform::RectTransform* view = scroll ? scroll->object().rectTransform() : nullptr;
        // Without a scroll view the width is 0, so the test below fails and the cells keep their
        // size.
        const float width = view ? view->size().x - grid->padding.left - grid->padding.right : 0;
        const float pitch = grid->cellSize.x + grid->spacing.x;
        if (width > grid->cellSize.x && pitch > 0) {
            // n columns have n - 1 gaps, hence the one spacing added to the width. For width 1000,
            // cell 300 and spacing 20, 1020 / 320 rounds to 3 columns, and each cell becomes (1000
            // - 40) / 3 = 320. At width 1100 it rounds to 4 columns, and cells shrink to 260.
            const int columns = std::max(1, static_cast<int>(std::lround((width + grid->spacing.x) / pitch)));
            const float cell =
                (width - static_cast<float>(columns - 1) * grid->spacing.x) / static_cast<float>(columns);
            grid->cellSize = {cell, cell};
        }
    }
    if (scroll) scroll->SetNormalizedPosition({arabic ? 1.0f : 0.0f, 0});
    StartRoutine(OpenAtTheStart(arabic ? 1.0f : 0.0f));
}

platform::Routine SearchPageTagsListView::OpenAtTheStart(float position) {
    co_yield platform::WaitForEndOfFrame{};
    // The scroll view is looked up again after the wait instead of keeping a pointer across it.
    if (auto* scroll = GetComponentInParent<platform::ui::ScrollRect>()) scroll->SetNormalizedPosition({position, 0});
}
