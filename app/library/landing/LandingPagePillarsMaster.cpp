/*
 * Turns the content's pillar list into the on or off state of three optional marks.
 */
#include "app/library/landing/LandingPagePillarsMaster.h"

#include <algorithm>

namespace Velmoro::Engine {

void LandingPagePillarsMaster::SetContent(const Ver_2::Content& content) {
    if (content.Pillars.empty()) {
        object().SetActive(false);
        return;
    }
    using Pillar = Ver_2::Content::PillarType;
    // A list holding only Knowledge sets that mark on and the other two off; a repeated pillar
    // changes nothing.
    auto has = [&](Pillar p) {
        return std::find(content.Pillars.begin(), content.Pillars.end(), p) != content.Pillars.end();
    };
    if (Knowledge) Knowledge->Set(has(Pillar::Knowledge));
    if (Imagination) Imagination->Set(has(Pillar::Imagination));
    if (Responsibility) Responsibility->Set(has(Pillar::Responsibility));
}

} // namespace Velmoro::Engine
