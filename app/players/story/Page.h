#pragma once
// The root of every story page template. The page says when its narration has finished; the
// player hangs its page turn and the word labels' release on that.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class Page : public platform::Component {
public:
    platform::Event<> OnPageFinished;

    // Called by the page itself (an animation event or a scene-wired event) at the end of its narration.
    void PageFinished() { OnPageFinished.Invoke(); }
    // Lets the word labels sound before the narration has finished.
    void AllowPageLabels();

    static void Describe(platform::TypeBuilder<Page>& t) {
        t.Field("OnPageFinished", &Page::OnPageFinished)
            .Method("PageFinished", &Page::PageFinished)
            .Method("AllowPageLabels", &Page::AllowPageLabels);
    }
};

} // namespace Velmoro::Engine::Contents::Story
