#pragma once
// The fruits story's own small player, carried by the story's main template: a title screen, a
// cream fade into the shoot object (a built-in template, "Shoot_" + number), Next and Previous
// buttons that step a fruit basket through the story's eleven shoots with music and a growing row
// of header fruits, a 3-second lock of both buttons after every step, an auto-mode switch, fruits
// that say their names when touched, and the basket's fruit swapped out and in.
//
// The player lives as long as the story: as a root object (the story's main template) it is kept
// across the loads that happen while it plays (one placed inside a page is not kept, so no page
// goes along), goes with its interface and its shoot at the first scene load after it woke, and a
// newer player replaces an older one, so there is never more than one. Its exit closes the story and
// goes home. Fades and locks may overlap: while any holds the buttons they stay off, and the last
// to end gives them back the states they really have, so no overlap leaves Next off for good.
#include "app/players/legacy/LegacyRuntime.h"
#include "platform/anim/Animator.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

namespace Legacy::FruitsStory {

// Start: the start from the title screen; Switch: a swap that leaves the interface as it is.
enum class GameMode { Start = 0, Switch = 1 };

// A fruit the child touches (its word, its sound, its picture and a bounce), and, once per player,
// the basket controller that Next and Previous step.
class TouchInput : public platform::Component, public platform::ColliderPointerHandler {
public:
    TappingData Data;
    std::shared_ptr<platform::Prefab> TextTemplate;
    platform::Handle<platform::Object> Fruit;
    std::vector<std::shared_ptr<platform::Prefab>> fruits; // by count, 0 to 10
    std::vector<std::shared_ptr<platform::AudioClip>> shootsVO;
    std::vector<std::shared_ptr<platform::AudioClip>> shootsMusic; // by count, 0 to 10
    std::vector<platform::Handle<platform::Object>> HeaderFruits;  // by count - 1, 0 to 9
    int count = 0;
    platform::Handle<platform::Animator> myAniamtor;
    bool AnimatorIsInParant = false;
    bool DisableAnimation = false;
    std::string TriggerName;
    std::string clikedAnimationTrigger;
    platform::Handle<platform::Object> temp; // the basket's fruit, a copy of tempSource_

    void Start() override;
    void OnColliderPointerDown(const platform::ColliderPointerEvent&) override;

    // One step of the basket controller: its trigger, the shoot's music, and the header fruit.
    void Next(int num);
    void ChangeBasketElements(int shootcount);
    // Shows the basket fruit of the current count, or swaps the shown one out for it.
    void PlayFruitAnimation();

    static void Describe(platform::TypeBuilder<TouchInput>& t);

private:
    platform::Routine SwapFruit();
    void ShowFruitNow();
    std::shared_ptr<platform::Prefab> tempSource_;
    bool swapping_ = false;
};

// Starts a shoot's opening line and sound half a second after it starts.
class Fruits : public platform::Component {
public:
    CurrentShootData shootData;
    void Start() override;
    void PlaySoundDelay();
    static void Describe(platform::TypeBuilder<Fruits>& t);
};

class ChangeShoot : public platform::Component {
public:
    static constexpr int ShootsCount = 11;

    platform::Handle<platform::Object> CurrentScene;
    platform::Handle<platform::Object> UICanvas;
    platform::Handle<platform::Object> Next, Preivews, Mute;
    platform::Handle<platform::Object> StartB, Dialects, DialectsButton, VelmoriWorld, Auto, Canvas;
    platform::Handle<platform::Object> Exit;
    float fadeSpeed = 1;
    float waitAfterFadingInTime = 1;
    platform::Handle<platform::ui::Image> FadeImg;
    int CurrentShootNumber = 0;
    bool auto_ = false; // "auto"
    std::vector<std::shared_ptr<platform::Sprite>> AutoModeImages;
    platform::Handle<Legacy::FruitsStory::TouchInput> TouchInput;

    // The cream colour of the fade, 250, 236, 96 in 8-bit channels.
    static constexpr platform::Color Cream{250.0f / 255, 236.0f / 255, 96.0f / 255, 1};

    void Awake() override;
    void OnDestroy() override;

    void StartTheGame();
    void SwitchScenes(const std::string& text);
    // Says so in the log, closes the story (its trackers hear it as the close control) and goes home.
    void ExitTheGame();
    void AutoMode();
    int GetCureentShoot() const { return CurrentShootNumber; }

    platform::Routine FadeSceneRoutine(int ShootNum, GameMode mode);
    platform::Routine DisableButtons(float duration);

    // The states the two buttons get back when nothing holds them any more.
    bool NextWanted() const { return wanted_.next; }
    bool PreviousWanted() const { return wanted_.previous; }
    int Holds() const { return holds_; }

    static void Describe(platform::TypeBuilder<ChangeShoot>& t);

private:
    // One fade or lock holding both buttons off; the last to end gives them back.
    class Hold {
    public:
        explicit Hold(ChangeShoot& owner);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        platform::Handle<ChangeShoot> owner_;
    };
    struct States {
        bool next = true, previous = true;
    };

    platform::Routine Fade(platform::Handle<platform::ui::Image> image, float duration, platform::Color start,
                           platform::Color end);
    platform::ui::Button* ButtonOf(const platform::Handle<platform::Object>& o) const;
    void SetPreviousInteractable(bool value);
    void ApplyButtons();
    void LeaveWithTheStory();
    void Show(const platform::Handle<platform::Object>& o, bool shown) const;

    States wanted_;
    int holds_ = 0;
    bool exiting_ = false;
    long wokeFrame_ = -1;
    int sceneListener_ = 0;
    static inline platform::Handle<ChangeShoot> playing_;
};

} // namespace Legacy::FruitsStory

PLATFORM_ENUM_NAMES(Legacy::FruitsStory::GameMode, {"Start", Legacy::FruitsStory::GameMode::Start},
                    {"Switch", Legacy::FruitsStory::GameMode::Switch})
