/*
 * Plays a story made of numbered shoots. ChangeShoot turns the Next and Previous controls into a
 * shoot number and passes it to TouchInput, which plays that shoot's music, triggers its animation
 * and keeps the index that the basket fruit is chosen by. Fades and pauses lock the two buttons
 * through counted Hold objects that live inside the routines. One player is current at a time,
 * held in the shared playing_, and because it outlives scene loads it must remove itself and what
 * it created when the story is left.
 */
#include "app/players/legacy/Fruits.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace Legacy::FruitsStory {

using platform::Handle;
using platform::Log;
using platform::Object;

namespace {

// A list entry the story's content must supply; a missing one skips that step, said once a time.
template <typename V> const V* Entry(const std::vector<V>& list, int index, const char* what) {
    // A negative index, one past the end and an empty entry all count as missing. The result
    // points into the list itself, so it is good only until that list changes.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
        return &list[static_cast<size_t>(index)];
    Log::Warning(std::string("Fruits story: no ") + what + " " + std::to_string(index));
    return nullptr;
}

// An object counts as within itself, and no object at all gives false.
bool IsWithin(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

} // namespace

// ---- the fruit and the basket ----

void TouchInput::Describe(platform::TypeBuilder<TouchInput>& t) {
    // The swap state, swapping_ and tempSource_, is not registered, so it exists only while the
    // story runs.
    t.Field("Data", &TouchInput::Data)
        .Field("TextTemplate", &TouchInput::TextTemplate)
        .Field("Fruit", &TouchInput::Fruit)
        .Field("fruits", &TouchInput::fruits)
        .Field("shootsVO", &TouchInput::shootsVO)
        .Field("shootsMusic", &TouchInput::shootsMusic)
        .Field("HeaderFruits", &TouchInput::HeaderFruits)
        .Field("count", &TouchInput::count)
        .Field("myAniamtor", &TouchInput::myAniamtor)
        .Field("AnimatorIsInParant", &TouchInput::AnimatorIsInParant)
        .Field("DisableAnimation", &TouchInput::DisableAnimation)
        .Field("TriggerName", &TouchInput::TriggerName)
        .Field("clikedAnimationTrigger", &TouchInput::clikedAnimationTrigger)
        .Field("temp", &TouchInput::temp)
        .Method("Next", &TouchInput::Next)
        .Method("ChangeBasketElements", &TouchInput::ChangeBasketElements)
        .Method("PlayFruitAnimation", &TouchInput::PlayFruitAnimation);
}

// Overwrites whatever myAniamtor was given through its registered field.
void TouchInput::Start() {
    myAniamtor.Reset(AnimatorIsInParant ? object().GetComponentInParent<platform::Animator>()
                                        : object().GetComponent<platform::Animator>());
}

void TouchInput::OnColliderPointerDown(const platform::ColliderPointerEvent&) {
    // Without a main camera the text appears at the origin.
    platform::Vector3 point{0, 0, 0};
    if (platform::Camera* camera = platform::Camera::main()) {
        const platform::Vector2 screen = platform::Input::mousePosition();
        point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    }
    if (Data.audioClip) SoundManager::Instance()->PlayTalkingSound(Data.audioClip, AudioType::word);
    if (Data.sfx) SoundManager::Instance()->PlaySfx(Data.sfx, AudioType::word);
    if (Data.sprite) CreateText::New(point, Data.sprite, TextTemplate);
    // The sounds and the text come before this test, so a fruit with its animation disabled still
    // answers a tap.
    if (DisableAnimation || !myAniamtor) return;
    // A tap during the clicked state does not set the trigger again, which could replay the
    // animation afterwards. An empty clikedAnimationTrigger turns this check off.
    if (!clikedAnimationTrigger.empty() && myAniamtor->GetCurrentAnimatorStateInfo(0).name == clikedAnimationTrigger)
        return;
    myAniamtor->SetTrigger(TriggerName);
}

// Shoots count from 1 and the lists from 0: Next(3) sets count to 2, plays shootsMusic[2] and
// shows HeaderFruits[1], while Next(1) shows no header fruit. Going back also comes through here,
// and header fruits already shown stay on.
void TouchInput::Next(int num) {
    count = num - 1;
    if (myAniamtor) myAniamtor->SetTrigger(TriggerName);
    if (const auto* music = Entry(shootsMusic, count, "music for shoot"))
        SoundManager::Instance()->PlaySfx(*music, AudioType::word);
    if (count > 0)
        if (const auto* header = Entry(HeaderFruits, count - 1, "header fruit"))
            if (!(*header)->activeSelf()) (*header)->SetActive(true);
}

// The number given is used as the index directly, without the minus one of Next, and count is left
// alone.
void TouchInput::ChangeBasketElements(int shootcount) {
    if (const auto* line = Entry(shootsVO, shootcount, "spoken line for shoot"))
        SoundManager::Instance()->PlayTalkingSound(*line, AudioType::word);
}

// Brings the basket in line with count. An empty basket is filled at once, the fruit already shown
// is left alone, and a different one is exchanged by SwapFruit.
void TouchInput::PlayFruitAnimation() {
    if (!temp) {
        ShowFruitNow();
        return;
    }
    const auto* wanted = Entry(fruits, count, "basket fruit");
    if (!wanted || *wanted == tempSource_) return;
    // A swap already under way reads the count at its end: a second one would leave a copy behind.
    if (swapping_) return;
    StartRoutine(SwapFruit());
}

// Sends the old fruit out, waits for its exit, then shows the fruit that count names at that
// moment. If count goes from 1 to 2 during the wait, fruits[2] appears.
platform::Routine TouchInput::SwapFruit() {
    swapping_ = true;
    if (auto* animator = temp ? temp->GetComponent<platform::Animator>() : nullptr) animator->SetTrigger("Out");
    co_yield platform::WaitForSeconds{1.5};
    // Tested again because the copy may have gone during the wait.
    if (temp) Object::Destroy(temp.Get());
    temp.Reset();
    tempSource_.reset();
    swapping_ = false;
    ShowFruitNow();
}

void TouchInput::ShowFruitNow() {
    const auto* wanted = Entry(fruits, count, "basket fruit");
    if (!wanted) return;
    Object* copy = (*wanted)->Instantiate(nullptr, true);
    if (!copy) return;
    if (Fruit) copy->SetParent(Fruit.Get(), true);
    // Set after the parent, so the zero rotation is relative to Fruit when there is one.
    copy->transform().SetLocalRotation(0);
    temp.Reset(copy);
    // Remembers the list entry and not the copy, because PlayFruitAnimation compares it with
    // entries of the same list.
    tempSource_ = *wanted;
}

// ---- a shoot's opening ----

void Fruits::Describe(platform::TypeBuilder<Fruits>& t) {
    // Start passes this method name to Invoke as text, so the two strings must stay the same.
    t.Field("shootData", &Fruits::shootData).Method("PlaySoundDelay", &Fruits::PlaySoundDelay);
}

void Fruits::Start() { Invoke("PlaySoundDelay", 0.5f); }

void Fruits::PlaySoundDelay() {
    if (const auto* line = Entry(shootData.Dialects, 0, "opening line of the shoot"))
        SoundManager::Instance()->PlayTalkingSound(*line, AudioType::song);
    if (shootData.sfx) SoundManager::Instance()->PlaySfx(shootData.sfx, AudioType::song);
}

// ---- the player ----

void ChangeShoot::Describe(platform::TypeBuilder<ChangeShoot>& t) {
    // The member is auto_ because auto is a C++ keyword; its registered name has no underscore.
    t.Field("CurrentScene", &ChangeShoot::CurrentScene)
        .Field("UICanvas", &ChangeShoot::UICanvas)
        .Field("Next", &ChangeShoot::Next)
        .Field("Preivews", &ChangeShoot::Preivews)
        .Field("Mute", &ChangeShoot::Mute)
        .Field("StartB", &ChangeShoot::StartB)
        .Field("Dialects", &ChangeShoot::Dialects)
        .Field("DialectsButton", &ChangeShoot::DialectsButton)
        .Field("VelmoriWorld", &ChangeShoot::VelmoriWorld)
        .Field("Auto", &ChangeShoot::Auto)
        .Field("Canvas", &ChangeShoot::Canvas)
        .Field("Exit", &ChangeShoot::Exit)
        .Field("fadeSpeed", &ChangeShoot::fadeSpeed)
        .Field("waitAfterFadingInTime", &ChangeShoot::waitAfterFadingInTime)
        .Field("FadeImg", &ChangeShoot::FadeImg)
        .Field("CurrentShootNumber", &ChangeShoot::CurrentShootNumber)
        .Field("auto", &ChangeShoot::auto_)
        .Field("AutoModeImages", &ChangeShoot::AutoModeImages)
        .Field("TouchInput", &ChangeShoot::TouchInput)
        .Method("StartTheGame", &ChangeShoot::StartTheGame)
        .Method("SwitchScenes", &ChangeShoot::SwitchScenes)
        .Method("ExitTheGame", &ChangeShoot::ExitTheGame)
        .Method("AutoMode", &ChangeShoot::AutoMode)
        .Method("DisableButtons", &ChangeShoot::DisableButtons);
}

// Takes over as the current player, sorts out what must survive scene loads and starts listening
// for the load that ends the story.
void ChangeShoot::Awake() {
    CurrentShootNumber = 0;
    // A newer player takes over: the older one belongs to a story already left, or is a second
    // copy of this one.
    if (ChangeShoot* older = playing_.Get(); older && older != this) {
        // When one player sits inside the other's tree, destroying the older one's object could
        // take the newer with it, so only the component goes.
        if (IsWithin(&object(), &older->object()) || IsWithin(&older->object(), &object())) Object::Destroy(older);
        else older->LeaveWithTheStory();
    }
    playing_.Reset(this);
    wokeFrame_ = platform::Time::frameCount();
    // Only root objects are kept: keeping a child would carry its whole tree (a page, say) along.
    for (Object* kept : {&object(), UICanvas.Get()}) {
        if (!kept) continue;
        if (!kept->parent()) platform::SceneManager::KeepAcrossLoads(kept);
        else if (kept == &object() || !IsWithin(kept, &object()))
            Log::Warning("Fruits story: " + kept->name() + " is not a root object and is not kept across scene loads");
    }
    // The listener holds a handle instead of this, so a call after the player has gone does
    // nothing.
    Handle<ChangeShoot> self(this);
    sceneListener_ = platform::SceneManager::SceneLoaded().AddListener([self](const std::string&) {
        // The load that built the player is not one that leaves it.
        if (ChangeShoot* player = self.Get(); player && platform::Time::frameCount() != player->wokeFrame_)
            player->LeaveWithTheStory();
    });
}

void ChangeShoot::OnDestroy() {
    platform::SceneManager::SceneLoaded().RemoveListener(sceneListener_);
    // An older player can be destroyed after a newer one has taken playing_; clearing it without
    // this test would lose the newer one.
    if (playing_.Get() == this) playing_.Reset();
    if (CurrentScene) Object::Destroy(CurrentScene.Get());
}

void ChangeShoot::LeaveWithTheStory() {
    // A canvas inside the player's own tree goes with the player's object below; a separate one
    // has to be destroyed by itself.
    if (UICanvas && !IsWithin(UICanvas.Get(), &object())) Object::Destroy(UICanvas.Get());
    if (CurrentScene) Object::Destroy(CurrentScene.Get());
    Object::Destroy(&object());
}

void ChangeShoot::Show(const Handle<Object>& o, bool shown) const {
    if (o) o->SetActive(shown);
}

platform::ui::Button* ChangeShoot::ButtonOf(const Handle<Object>& o) const {
    return o ? o->GetComponent<platform::ui::Button>() : nullptr;
}

// wanted_ says what each button should be once it is free, and holds_ how many locks are alive.
// With two overlapping holds, the end of the first leaves holds_ at 1 and both buttons off; the
// end of the second brings the wanted states back.
void ChangeShoot::ApplyButtons() {
    if (auto* next = ButtonOf(Next)) next->SetInteractable(holds_ == 0 && wanted_.next);
    if (auto* previous = ButtonOf(Preivews)) previous->SetInteractable(holds_ == 0 && wanted_.previous);
}

void ChangeShoot::SetPreviousInteractable(bool value) {
    wanted_.previous = value;
    // During a hold the value is only noted, and the last hold to end applies it.
    if (holds_ > 0) return;
    if (auto* previous = ButtonOf(Preivews)) previous->SetInteractable(value);
}

// Locks both buttons for as long as the object lives. As a local of a routine it is released when
// the routine finishes and also when it is stopped.
ChangeShoot::Hold::Hold(ChangeShoot& owner) : owner_(&owner) {
    // The first hold notes the states the buttons really have; later ones find them held.
    if (owner.holds_ == 0) {
        if (auto* next = owner.ButtonOf(owner.Next)) owner.wanted_.next = next->interactable;
        if (auto* previous = owner.ButtonOf(owner.Preivews)) owner.wanted_.previous = previous->interactable;
    }
    ++owner.holds_;
    owner.ApplyButtons();
}

ChangeShoot::Hold::~Hold() {
    ChangeShoot* owner = owner_.Get();
    // The player may be gone before the routine's frame is, and then there is nothing left to
    // unlock.
    if (!owner) return;
    owner->holds_ = std::max(0, owner->holds_ - 1);
    owner->ApplyButtons();
}

void ChangeShoot::StartTheGame() {
    // Stopped fades and locks let go of the buttons as they unwind.
    StopAllRoutines();
    StartRoutine(FadeSceneRoutine(CurrentShootNumber, GameMode::Start));
    SetPreviousInteractable(false);
}

// Covers the screen, exchanges the shoot behind the cover and uncovers it. The first fade runs
// beside the wait, not before it, so waitAfterFadingInTime has to be at least fadeSpeed, or the
// exchange shows and the two fades overlap.
platform::Routine ChangeShoot::FadeSceneRoutine(int ShootNum, GameMode mode) {
    StartRoutine(Fade(FadeImg, fadeSpeed, platform::Color::Clear(), Cream));
    co_yield platform::WaitForSeconds{waitAfterFadingInTime};
    if (mode == GameMode::Start) {
        for (const auto* shown : {&Next, &Exit, &Preivews}) Show(*shown, true);
        for (const auto* hidden : {&StartB, &Dialects, &DialectsButton, &VelmoriWorld, &Auto, &Canvas})
            Show(*hidden, false);
    }
    SetPreviousInteractable(ShootNum != 0);
    if (CurrentScene) Object::Destroy(CurrentScene.Get());
    CurrentScene.Reset();
    // For shoot 0 the prefab is Shoot_0. If there is none, CurrentScene stays empty and the screen
    // is still uncovered.
    if (auto shoot = platform::Prefab::FromResources("Shoot_" + std::to_string(ShootNum)))
        CurrentScene.Reset(shoot->Instantiate(nullptr, true));
    StartRoutine(Fade(FadeImg, fadeSpeed, Cream, platform::Color::Clear()));
}

// Despite the field name fadeSpeed, the value passed in is a length of time: a larger one fades
// more slowly.
platform::Routine ChangeShoot::Fade(Handle<platform::ui::Image> image, float duration, platform::Color start,
                                    platform::Color end) {
    Hold hold(*this);
    const float began = platform::Time::time();
    // With a duration of 0 the body never runs, so the division by it is never reached.
    while (platform::Time::time() - began < duration) {
        const float t = std::clamp((platform::Time::time() - began) / duration, 0.0f, 1.0f);
        if (image) image->color = platform::Color::Lerp(start, end, t);
        co_yield nullptr;
    }
}

platform::Routine ChangeShoot::DisableButtons(float duration) {
    Hold hold(*this);
    const float began = platform::Time::time();
    while (platform::Time::time() - began < duration) co_yield nullptr;
}

// Works out the target shoot first and acts only if it differs. From 1, Previous changes nothing;
// from ShootsCount, Next gives ShootsCount + 1, which ends the story. Any other text leaves the
// number as it is, but the buttons are still locked for the pause.
void ChangeShoot::SwitchScenes(const std::string& text) {
    Log::Info(std::to_string(CurrentShootNumber));
    int n = CurrentShootNumber;
    if (text == "Next" && CurrentShootNumber <= ShootsCount) n = CurrentShootNumber + 1;
    else if (text == "Previous" && CurrentShootNumber > 1) n = CurrentShootNumber - 1;
    // Set before DisableButtons starts, because a first hold copies the button's present state as
    // the one to restore.
    SetPreviousInteractable(n != 1);
    if (n != CurrentShootNumber) {
        if (n > ShootsCount) ExitTheGame();
        else if (TouchInput) TouchInput->Next(n);
    }
    CurrentShootNumber = n;
    StartRoutine(DisableButtons(3));
}

void ChangeShoot::ExitTheGame() {
    Log::Info("ExitTheGame");
    // A second call would send OnClose and load Home again.
    if (exiting_) return;
    exiting_ = true;
    // As the story's close control does: the story's trackers end the content, then the child is home.
    if (auto* pages = platform::FindObjectOfType<Velmoro::Engine::Contents::Story::PagesList>())
        pages->object().SendMessage("OnClose", {}, false);
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Home);
}

void ChangeShoot::AutoMode() {
    auto_ = !auto_;
    // Done before the picture is looked up, so the controls follow the mode even when Auto has no
    // image.
    for (const auto* control : {&Next, &Preivews, &Mute}) Show(*control, !auto_);
    auto* image = Auto ? Auto->GetComponent<platform::ui::Image>() : nullptr;
    if (!image) return;
    // Picture 1 stands for auto mode on and picture 0 for off.
    if (const auto* picture = Entry(AutoModeImages, auto_ ? 1 : 0, "auto-mode picture")) image->sprite = *picture;
}

} // namespace Legacy::FruitsStory
