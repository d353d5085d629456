#pragma once
// The tappable things of the newer story pages. A tap on an object with this component runs the
// reaction its `functionName` names (an animation, a sprite change, a small timed sequence, a step
// of the picture-guessing game); with no name it plays the object's own default clip. The page's
// animations call the other methods by name at chosen frames, among them the reveal switches.
//
// Every reaction finds its objects, children, tags and clips by name and stops quietly at the first
// one that is missing: what it did before stays, and the tap and the page go on as before.
// Per-object counters start afresh with every copy of the page; the class-wide ones (and the
// guessing game's, in GlobalFunctions) live for the whole run, so reopening a story goes on with
// the cycles where they were.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class ElementsClick : public platform::Component, public platform::ColliderPointerHandler {
public:
    std::string functionName;
    std::shared_ptr<platform::Sprite> SwitchImage;

    // Per object, fresh with every copy of the page.
    int drawingOnPaper = 1;
    int selectedOutfit = 0;
    int page7Anim = 0;
    bool isVavuvDown = false;
    int Flower14Index = 1;
    int WaterLevel = 0;
    platform::Handle<platform::Object> GirlsPaintings;

    // For the run. The raised ant group is held weakly: once its page is gone it counts as none.
    static inline platform::Handle<platform::Object> currentAntUp;
    static inline int honeyJar = 0;
    static inline int bearPage4AnimIndex = 1;
    static inline int register5Index = 1;
    static inline int ball13Index = 1;
    static inline int window13 = 0;
    static inline bool hatDown = false;
    static inline int milkTap = 0;

    void OnColliderPointerTap(const platform::ColliderPointerEvent&) override;
    // Runs the reaction of that name; an unknown name does nothing.
    void CallMethod(const std::string& methodName);
    // Whether a reaction of that name exists.
    static bool HasReaction(const std::string& methodName);

    // For the page's animation events.
    void BoyScared();
    void SelfieSlidenIn();
    void PlayHoneyjar() {}
    void MusicNotes9();
    void BearBlush();
    void Page7Bee();
    void activateEightClip();
    void activateOneClip();
    void activateZeroClip();
    void PlaySelfAudioSource();
    void PlayChildAudioSource(const std::string& ChildName);

    static void Describe(platform::TypeBuilder<ElementsClick>& t) {
        t.Field("functionName", &ElementsClick::functionName)
            .Field("SwitchImage", &ElementsClick::SwitchImage)
            .Method("CallMethod", &ElementsClick::CallMethod)
            .Method("BoyScared", &ElementsClick::BoyScared)
            .Method("SelfieSlidenIn", &ElementsClick::SelfieSlidenIn)
            .Method("PlayHoneyjar", &ElementsClick::PlayHoneyjar)
            .Method("MusicNotes9", &ElementsClick::MusicNotes9)
            .Method("BearBlush", &ElementsClick::BearBlush)
            .Method("Page7Bee", &ElementsClick::Page7Bee)
            .Method("activateEightClip", &ElementsClick::activateEightClip)
            .Method("activateOneClip", &ElementsClick::activateOneClip)
            .Method("activateZeroClip", &ElementsClick::activateZeroClip)
            .Method("PlaySelfAudioSource", &ElementsClick::PlaySelfAudioSource)
            .Method("PlayChildAudioSource", &ElementsClick::PlayChildAudioSource);
    }

    // The reactions that run at once.
    void AntJump();
    void AntThrow();
    void Ball13();
    void BearPage4();
    void BeeNose();
    void BeeSneeze();
    void BeeWink();
    void ChangeBackground();
    void ChangeGrandmaOutfit();
    void ChangeTree();
    void CreateLeaf();
    void FlameOut();
    void Flower14();
    void GirlChange();
    void GreenDance();
    void VavuvMilk();
    void VavuvStringsAnimation();
    void DareWave();
    void Register5();
    void RemoveFrontLeaf();
    void ReturnBee();
    void ShowFlowerBee();
    void SwitchHats();
    void Window13();
    void WindowShimmy();
    void nextDrawing();

    // The reactions that go on over later frames.
    platform::Routine AntSugarDrop();
    platform::Routine AntUp();
    platform::Routine CheckGuessOrAnimate();
    platform::Routine CocoNut();
    platform::Routine DropTears();
    platform::Routine FootOut();
    platform::Routine FourFlowersUp();
    platform::Routine LunaHair();
    platform::Routine PawCatchMouse();
    platform::Routine DarePaintsFinal();
    platform::Routine DareShuffle();
    platform::Routine ShowFlower();
};

namespace app::players::story::pages {

// Show or hide by scale: the local scale becomes (1, 1, 0) or (0, 0, 0).
void ShowByScale(platform::Object* object, bool shown);
// Show or hide by tint: the sprite's tint becomes white, opaque or fully clear.
void ShowByTint(platform::Object* object, bool shown);
// The guessing game's mouth: every child of "Dare9" hidden by scale, then the named one shown.
void ChangeMouth(const std::string& mouth);

} // namespace app::players::story::pages
