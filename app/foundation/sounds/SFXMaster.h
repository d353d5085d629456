#pragma once
// The interface's one-shot sounds, each a clip of the app's resources under "SFX/", played on the
// service's own source. The service lives for the whole run, so a sound started just before a
// scene change plays to its end.
#include "app/foundation/base/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>

class SFXMaster : public Singleton<SFXMaster> {
public:
    platform::Handle<platform::AudioSource> source;
    // The source's volume and every one-shot's volume scale.
    float volume = 0.5f;

    void Awake() override;

    void CloseSFX() { PlayOnSource("SFX/Close"); }
    void TapSFX() { PlayOnSource("SFX/Tap"); }
    void Tap2SFX() { PlayOnSource("SFX/Tap2"); }
    void TrashSFX() { PlayOnSource("SFX/Trash"); }
    void FavoriteSFX() { PlayOnSource("SFX/Favorite"); }
    void SearchSFX() { PlayOnSource("SFX/Search"); }
    void RocketSpaceSFX() { PlayOnSource("SFX/Rocketspace"); }
    void ArrowSFX();
    void ColorPencilSFX() { PlayOnSource("SFX/ColorPencil"); }
    void EraserSFX() { PlayOnSource("SFX/Eraser"); }
    void RefreshSFX() { PlayOnSource("SFX/Refresh"); }
    void ShareSFX() { PlayOnSource("SFX/Share"); }
    void PuzzleAppliedSFX() { PlayOnSource("SFX/PuzzleApplied"); }
    // At the main camera's position through a temporary source, at volume `volume`.
    void CelebrationSFX();

    // The clip of a resource path, loaded once and kept; none when the path names no clip.
    std::shared_ptr<platform::AudioClip> Clip(const std::string& path);

    static void Describe(platform::TypeBuilder<SFXMaster>& t) {
        t.Field("volume", &SFXMaster::volume)
            .Method("CloseSFX", &SFXMaster::CloseSFX)
            .Method("TapSFX", &SFXMaster::TapSFX)
            .Method("Tap2SFX", &SFXMaster::Tap2SFX)
            .Method("TrashSFX", &SFXMaster::TrashSFX)
            .Method("FavoriteSFX", &SFXMaster::FavoriteSFX)
            .Method("SearchSFX", &SFXMaster::SearchSFX)
            .Method("RocketSpaceSFX", &SFXMaster::RocketSpaceSFX)
            .Method("ArrowSFX", &SFXMaster::ArrowSFX)
            .Method("ColorPencilSFX", &SFXMaster::ColorPencilSFX)
            .Method("EraserSFX", &SFXMaster::EraserSFX)
            .Method("RefreshSFX", &SFXMaster::RefreshSFX)
            .Method("ShareSFX", &SFXMaster::ShareSFX)
            .Method("PuzzleAppliedSFX", &SFXMaster::PuzzleAppliedSFX)
            .Method("CelebrationSFX", &SFXMaster::CelebrationSFX);
    }

private:
    void PlayOnSource(const std::string& path);
    // Loaded clips by path; a path that gave none is remembered too, so it is not read again.
    std::map<std::string, std::shared_ptr<platform::AudioClip>> clips_;
};
