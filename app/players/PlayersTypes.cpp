/*
 * Fills the type registry with the types of the players and activities, each under a text name.
 * After the story authoring aids, the feature groups that have their own registration function are
 * handed the same registry; the remaining types are then entered one by one, from colouring
 * through the scene loaders and story parts to the stream and tracker types. The function keeps
 * nothing of its own between calls.
 */
#include "app/players/PlayersTypes.h"

#include "app/players/activities/Coloring_Color.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/Coloring_Controller.h"
#include "app/players/activities/Pan.h"
#include "app/players/activities/Zoom.h"
#include "app/players/activities/drawing/DrawingTypes.h"
#include "app/players/activities/dropshadow/DropShadowTypes.h"
#include "app/players/activities/jigsaw/JigsawTypes.h"
#include "app/players/activities/planting/PlantingTypes.h"
#include "app/players/contents/BaseContentSceneLoader.h"
#include "app/players/contents/ColoringSceneLoader.h"
#include "app/players/contents/ContentLoaderMaster.h"
#include "app/players/contents/DrawingSceneLoader.h"
#include "app/players/contents/DropShadowSceneLoader.h"
#include "app/players/contents/JigsawSceneLoader.h"
#include "app/players/contents/SongSceneLoader.h"
#include "app/players/contents/StoryData.h"
#include "app/players/contents/StorySceneLoader.h"
#include "app/players/contents/VideoStreamSceneLoader.h"
#include "app/players/song/VideoController.h"
#include "app/players/story/AutoPlayMaster.h"
#include "app/players/story/HideEveryThing.h"
#include "app/players/story/MarkersData.h"
#include "app/players/story/Page.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/PagesPreLoader.h"
#include "app/players/story/ScopeViewer.h"
#include "app/players/story/SiderOverlayController.h"
#include "app/players/story/StoryAudioMaster.h"
#include "app/players/story/StoryDialectMaster.h"
#include "app/players/story/StoryMenu.h"
#include "app/players/story/WordsManager.h"
#include "app/players/story/WordsTappingObject.h"
#include "app/players/story/pages/PagesTypes.h"
#include "app/players/story/reveal/RevealTypes.h"
#include "app/players/stream/MediaSeekSlider.h"
#include "app/players/stream/StreamPlayButton.h"
#include "app/players/stream/VideoControllersMaster.h"
#include "app/players/stream/VideoStreamController.h"
#include "app/players/stream/VideoStreamListing.h"
#include "app/players/trackers/ColoringEvents.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"
#include "app/players/trackers/GameFinishedEvents.h"
#include "app/players/trackers/SongEvents.h"
#include "app/players/trackers/StoryEventsMaster.h"
#include "app/players/trackers/VideoStreamEvents.h"
#include "platform/core/Types.h"

namespace app::players {

// Each name repeats the C++ type's name as text, and the compiler does not compare the two:
// renaming or moving a class changes the template argument while the text stays as typed. A new
// type reaches the registry through this call if it gets a line here or in one of the group
// functions called below.
void RegisterTypes(platform::TypeRegistry& registry) {
    // The story authoring aids: narration timing marks, the tappable-words list and the audio scope.
    registry.Register<Velmoro::Tools::AudioTextSyncer::Marker>("Velmoro::Tools::AudioTextSyncer::Marker");
    registry.Register<Velmoro::Tools::AudioTextSyncer::MarkersData>("Velmoro::Tools::AudioTextSyncer::MarkersData");
    registry.Register<Velmoro::Tools::AudioTextSyncer::ScopeViewer>("Velmoro::Tools::AudioTextSyncer::ScopeViewer");
    // The one call here that takes no registry: a program that runs RegisterTypes gets this
    // drawing set up along with the types.
    Velmoro::Tools::AudioTextSyncer::RegisterScopeDrawing();
    registry.Register<Velmoro::Tools::WordsTapping::WordsTappingObject>(
        "Velmoro::Tools::WordsTapping::WordsTappingObject");
    // The shadow game (with the level bar it shares with the jigsaw), the drawing and the planting game.
    Velmoro::Engine::Contents::Activities::DropShadow::RegisterTypes(registry);
    // The group functions share this function's name, so the namespace in front picks the target.
    // A bare RegisterTypes(registry) would find app::players::RegisterTypes itself and recurse
    // without end.
    Velmoro::Engine::Contents::Activities::Drawing::RegisterTypes(registry);
    // The jigsaw: its game, generator, camera, chooser and tutorial strip.
    Velmoro::Engine::Contents::Activities::Jigsaw::RegisterTypes(registry);
    Velmoro::Engine::Contents::Activities::Planting::RegisterTypes(registry);
    // The newer story pages' reveal drivers, clipping and scroll intro.
    app::players::story::reveal::RegisterTypes(registry);
    // Their reactions by name and shared page routines.
    app::players::story::pages::RegisterTypes(registry);
    // No group function is called for colouring, so its types are spelled out. Coloring_Color has
    // a static Describe that names its fields and the methods SetAsActive and SetAsInactive; a
    // member left out of it, such as the private btn, is absent from that description.
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Coloring_Color>(
        "Velmoro::Engine::Contents::Activities::Coloring::Coloring_Color");
    // A plain struct rather than a component: it holds the list of colours that
    // Coloring_ColorPalette::InitColors turns into swatches, described as the single field
    // "Colors".
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Coloring_ColorPaletteData>(
        "Velmoro::Engine::Contents::Activities::Coloring::Coloring_ColorPaletteData");
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Coloring_ColorPalette>(
        "Velmoro::Engine::Contents::Activities::Coloring::Coloring_ColorPalette");
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Coloring_Controller>(
        "Velmoro::Engine::Contents::Activities::Coloring::Coloring_Controller");
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Pan>(
        "Velmoro::Engine::Contents::Activities::Coloring::Pan");
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::Zoom>(
        "Velmoro::Engine::Contents::Activities::Coloring::Zoom");
    // From here come the scene loaders. Their headers share one folder but their namespaces
    // differ, so each name follows the class's namespace and not its path: ColoringSceneLoader is
    // under Activities::Coloring, BaseContentSceneLoader directly under Contents.
    registry.Register<Velmoro::Engine::Contents::BaseContentSceneLoader>(
        "Velmoro::Engine::Contents::BaseContentSceneLoader");
    registry.Register<Velmoro::Engine::Contents::Activities::Coloring::ColoringSceneLoader>(
        "Velmoro::Engine::Contents::Activities::Coloring::ColoringSceneLoader");
    registry.Register<Velmoro::Engine::Contents::ContentLoaderMaster>("Velmoro::Engine::Contents::ContentLoaderMaster");
    registry.Register<Velmoro::Engine::Contents::Activities::Drawing::DrawingSceneLoader>(
        "Velmoro::Engine::Contents::Activities::Drawing::DrawingSceneLoader");
    registry.Register<Velmoro::Engine::Contents::Activities::DropShadow::DropShadowSceneLoader>(
        "Velmoro::Engine::Contents::Activities::DropShadow::DropShadowSceneLoader");
    registry.Register<Velmoro::Engine::Contents::Activities::Jigsaw::JigsawSceneLoader>(
        "Velmoro::Engine::Contents::Activities::Jigsaw::JigsawSceneLoader");
    registry.Register<Velmoro::Engine::Contents::Song::SongSceneLoader>(
        "Velmoro::Engine::Contents::Song::SongSceneLoader");
    // A nested type with an entry of its own beside StoryData. Story::Page further down is a
    // different class, and the "StoryData::" part is all that keeps the two names apart:
    // shortening this text to end in "Story::Page" would give two types one name.
    registry.Register<Velmoro::Engine::Contents::Story::StoryData::Page>(
        "Velmoro::Engine::Contents::Story::StoryData::Page");
    registry.Register<Velmoro::Engine::Contents::Story::StoryData>("Velmoro::Engine::Contents::Story::StoryData");
    registry.Register<Velmoro::Engine::Contents::Story::StorySceneLoader>(
        "Velmoro::Engine::Contents::Story::StorySceneLoader");
    registry.Register<Velmoro::Engine::Contents::Song::VideoStreamSceneLoader>(
        "Velmoro::Engine::Contents::Song::VideoStreamSceneLoader");
    // Written without a namespace both as type and as text, like the slider, stream and tracker
    // types below, VideoControllersMaster excepted. Nothing in such a short name tells it from a
    // namesake, so a second type called VideoController would need a longer text.
    registry.Register<VideoController>("VideoController");
    registry.Register<SliderDragEvents>("SliderDragEvents");
    // From here to WordsManager the story types run alphabetically within one namespace, so a gap
    // or a double entry is easy to spot.
    registry.Register<Velmoro::Engine::Contents::Story::AutoPlayMaster>(
        "Velmoro::Engine::Contents::Story::AutoPlayMaster");
    registry.Register<Velmoro::Engine::Contents::Story::HideEveryThing>(
        "Velmoro::Engine::Contents::Story::HideEveryThing");
    registry.Register<Velmoro::Engine::Contents::Story::Page>("Velmoro::Engine::Contents::Story::Page");
    registry.Register<Velmoro::Engine::Contents::Story::PagesList>("Velmoro::Engine::Contents::Story::PagesList");
    registry.Register<Velmoro::Engine::Contents::Story::PagesPreLoader>(
        "Velmoro::Engine::Contents::Story::PagesPreLoader");
    registry.Register<Velmoro::Engine::Contents::Story::SiderOverlayController>(
        "Velmoro::Engine::Contents::Story::SiderOverlayController");
    registry.Register<Velmoro::Engine::Contents::Story::StoryAudioMaster>(
        "Velmoro::Engine::Contents::Story::StoryAudioMaster");
    registry.Register<Velmoro::Engine::Contents::Story::StoryDialectMaster>(
        "Velmoro::Engine::Contents::Story::StoryDialectMaster");
    registry.Register<Velmoro::Engine::Contents::Story::StoryMenu>("Velmoro::Engine::Contents::Story::StoryMenu");
    registry.Register<Velmoro::Engine::Contents::Story::WordsManager>("Velmoro::Engine::Contents::Story::WordsManager");
    registry.Register<MediaSeekSlider>("MediaSeekSlider");
    registry.Register<StreamPlayButton>("StreamPlayButton");
    registry.Register<Velmoro::Engine::Contents::Video::VideoControllersMaster>(
        "Velmoro::Engine::Contents::Video::VideoControllersMaster");
    registry.Register<VideoStreamController>("VideoStreamController");
    registry.Register<VideoStreamListing>("VideoStreamListing");
    registry.Register<VideoStreamingBackground>("VideoStreamingBackground");
    // The event types are entered one by one, even for activities with a group function above:
    // JigsawEvents, DrawingEvents and DropShadow_Events have their own lines here.
    registry.Register<ColoringEvents>("ColoringEvents");
    registry.Register<ContentsAnalyticsMaster>("ContentsAnalyticsMaster");
    registry.Register<JigsawEvents>("JigsawEvents");
    registry.Register<DrawingEvents>("DrawingEvents");
    registry.Register<DropShadow_Events>("DropShadow_Events");
    registry.Register<SongEvents>("SongEvents");
    registry.Register<StoryEventsMaster>("StoryEventsMaster");
    registry.Register<VideoStreamEvents>("VideoStreamEvents");
}

} // namespace app::players
