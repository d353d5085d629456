/*
 * Fills a row with up to three covers, one for each kind of content. Start filters the whole
 * catalogue by kind, Pick draws one candidate while trying to avoid the current content, and
 * FitInSlot scales its cover into a slot sized by SlotSize. The draw function is shared by every
 * list and can be replaced through SetDraw before Start runs.
 */
#include "app/library/landing/RecommendationsList.h"

#include "app/catalogue/ContentRepository.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/filters/FilterMaster.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

#include <algorithm>

#include <random>

namespace Velmoro::Engine {

namespace {

RecommendationsList::Draw& CurrentDraw() {
    static RecommendationsList::Draw draw;
    return draw;
}

std::size_t DefaultDraw(std::size_t n) {
    // Seeded once, at the first draw. n must be at least 1, since n - 1 would wrap round at 0;
    // Pick returns before drawing from an empty list.
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}

} // namespace

void RecommendationsList::SetDraw(Draw draw) { CurrentDraw() = std::move(draw); }

platform::Vector2 RecommendationsList::SlotSize() const {
    const platform::RectTransform* rect = object().rectTransform();
    if (!rect) return CoverSize;
    float spacing = 0;
    if (auto* row = object().GetComponent<platform::ui::HorizontalLayoutGroup>()) spacing = row->spacing;
    const platform::Vector2 size = rect->size();
    // Three slots have two gaps between them: a row 960 wide with spacing 30 gives (960 - 60) / 3
    // = 300.
    return {(size.x - 2 * spacing) / 3, size.y};
}

void RecommendationsList::FitInSlot(platform::Object& cover, platform::Vector2 slot) const {
    platform::RectTransform* rect = cover.rectTransform();
    // A zero or negative cover size would spoil the divisions below.
    if (!rect || CoverSize.x <= 0 || CoverSize.y <= 0) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = CoverSize;
    rect->anchoredPosition = {0, 0};
    // The tighter side decides, and the cap of 1 keeps a cover from being enlarged. A 600 by 820
    // cover in a 300 by 615 slot gets min(1, 0.5, 0.75) = 0.5.
    const float scale = std::min({1.0f, slot.x / CoverSize.x, slot.y / CoverSize.y});
    rect->SetLocalScale({scale, scale, 1});
}

Ver_2::ContentPtr RecommendationsList::Pick(const std::vector<Ver_2::ContentPtr>& candidates,
                                            const Ver_2::ContentPtr& current, const Draw& draw) {
    if (candidates.empty()) return nullptr;
    // Compared by ID, so another object for the same content still counts as current. A null
    // candidate does not, and can be returned; Start skips it.
    auto isCurrent = [&](const Ver_2::ContentPtr& c) { return current && c && c->ID == current->ID; };
    if (candidates.size() == 1) {
        if (!isCurrent(candidates[0])) return candidates[0];
    } else {
        for (int i = 0; i < 21; ++i)
            if (const auto& c = candidates[draw(candidates.size())]; !isCurrent(c)) return c;
    }
    // The draws are bounded, so a list with nothing but the current content, or a replaced
    // generator that keeps giving its index, still ends.
    for (int i = 0; i < 21; ++i)
        if (const auto& c = candidates[draw(candidates.size())]; !isCurrent(c)) return c;
    return candidates[draw(candidates.size())];
}

void RecommendationsList::Start() {
    // An empty stored function, as at first or after SetDraw with none, selects the default
    // generator.
    const Draw draw = CurrentDraw() ? CurrentDraw() : Draw(DefaultDraw);
    const auto all = Repository::ContentRepository::GetAllContent();
    using Kind = Ver_2::Category::CategoryType;
    for (Kind kind : {Kind::Activity, Kind::Song, Kind::Story}) {
        const Ver_2::Category filter(kind);
        const auto candidates = Filter::FilterMaster::Filter(filter, all);
        const Ver_2::ContentPtr pick = Pick(candidates, LandingPageMaster::content, draw);
        // A kind without a pick gets no slot, while the others keep their third of the row.
        if (!pick || !ContentCoverTemplate) continue;
        // The home list's cover, in a slot of the row and scaled down to fit it whole: the row's
        // layout sizes the slots, the cover keeps the proportions its parts are laid out for.
        platform::Object* slot = platform::Object::Create("Slot", &object(), true);
        platform::Object* cover = ContentCoverTemplate->Instantiate(slot);
        if (!cover) continue;
        FitInSlot(*cover, SlotSize());
        if (auto* view = cover->GetComponentInChildren<BaseContentView>(true)) view->SetContent(pick);
        if (pick->CoverSize == Ver_2::Content::CoverSizeType::Landscape) {
            // A wide cover shows the middle half of its picture in the square slot.
            if (auto* raw = cover->GetComponentInChildren<platform::ui::RawImage>(true))
                raw->uvRect = {0.25f, 0, 0.5f, 1};
        }
    }
}

} // namespace Velmoro::Engine
