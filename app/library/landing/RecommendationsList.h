#pragma once
// The recommendations inside the dialog: one activity, one song and one story other than the current
// content, each as a cover made from the template.
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Velmoro::Engine {

class RecommendationsList : public platform::Component {
public:
    // Uniform in [0, n - 1].
    using Draw = std::function<std::size_t(std::size_t n)>;

    std::shared_ptr<platform::Prefab> ContentCoverTemplate;
    // The size the cover template is laid out for (a home list row's cover).
    platform::Vector2 CoverSize{600, 820};

    void Start() override;

    // One candidate other than current when the draws find one; a sole candidate that is the current
    // content is still taken (up to 21 + 21 draws, then a 22nd whatever it gives). None without
    // candidates.
    static Ver_2::ContentPtr Pick(const std::vector<Ver_2::ContentPtr>& candidates, const Ver_2::ContentPtr& current,
                                  const Draw& draw);
    // Replaces the generator (tests); none restores the default.
    static void SetDraw(Draw draw);

    static void Describe(platform::TypeBuilder<RecommendationsList>& t) {
        t.Field("ContentCoverTemplate", &RecommendationsList::ContentCoverTemplate)
            .Field("CoverSize", &RecommendationsList::CoverSize);
    }

private:
    // One third of the row, less the spacing between the covers.
    platform::Vector2 SlotSize() const;
    void FitInSlot(platform::Object& cover, platform::Vector2 slot) const;
};

} // namespace Velmoro::Engine
