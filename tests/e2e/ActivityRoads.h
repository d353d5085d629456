#pragma once
// The first steps of every activity road at home: bring a content's cover into view (opening the
// collection that holds it), download its archive with a first tap, open its landing page with a
// second, and play.
#include "app/model/Content.h"
#include "app/players/story/PagesList.h"
#include "tests/e2e/E2eSupport.h"

#include <string>

class ContentCoverView;

namespace e2e {

// The content's cover, brought to the middle of the screen, or none (with the failure said).
ContentCoverView* CoverInView(AppRun& app, const Velmoro::Engine::Ver_2::ContentPtr& content);
// Home to the content's scene: the cover, download, landing page, play; false (with the failure
// said) unless `scene` is then the active scene.
bool PlayFromHome(AppRun& app, const Velmoro::Engine::Ver_2::ContentPtr& content, const std::string& scene);
// A demo story picked by its English title, from home into the story scene: its cover in view, a
// first tap to download, a second to the landing page, play. The story, or none (failure said).
Velmoro::Engine::Ver_2::ContentPtr PlayStoryFromHome(AppRun& app, const std::string& englishTitle);
// The story player once its first page shows, or none (failure said).
Velmoro::Engine::Contents::Story::PagesList* StoryOnFirstPage(AppRun& app);
// The first demo content of an activity kind.
Velmoro::Engine::Ver_2::ContentPtr FirstActivity(const AppRun& app, const std::string& kind);

} // namespace e2e
