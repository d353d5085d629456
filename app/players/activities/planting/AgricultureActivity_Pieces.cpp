/*
 * Carries out the visible effects of the planting game, while the controller decides when they
 * happen. A drop on the plant is reported through the dropped piece's own event, and the tree's
 * stage count tells the controller when to stop. Pictures change on the Image of the part's own
 * object, and a part without one skips the change.
 */
#include "app/players/activities/planting/AgricultureActivity_Pieces.h"

#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"

namespace Velmoro::Engine::Contents::Activities::Planting {

void AgricultureActivity_PlantDrop::OnDrop(platform::ui::PointerEventData& e) {
    platform::Object* dropped = e.pointerDrag.Get();
    auto* piece = dropped ? dropped->GetComponent<AgricultureActivity_Dragable>() : nullptr;
    if (!piece || !piece->IsEnabled()) return;
    piece->OnReachGoal.Invoke();
    // ReturnAfterDrop reads this flag after its short delay, so clearing it here keeps the piece
    // on the plant. It stays false until Reset.
    piece->ReturnToOriginalPlace = false;
}

AgricultureActivity_Dragable* AgricultureActivity_Bucket::Dragable() {
    if (!dragable_) dragable_.Reset(GetComponent<AgricultureActivity_Dragable>());
    return dragable_.Get();
}

void AgricultureActivity_Seed::Animate() {
    if (platform::RectTransform* rt = object().rectTransform())
        platform::Tweens::AnchoredPositionY(*rt, TargetY, kSinkSeconds);
    if (auto* sound = GetComponent<platform::AudioSource>()) sound->Play();
}

void AgricultureActivity_Tree::Awake() {
    // Nothing grows until the first watering and sunshine.
    if (auto* image = GetComponent<platform::ui::Image>()) {
        image->sprite = nullptr;
        // Alpha 0 keeps the Image invisible while it has no sprite; Evolve sets it back to opaque
        // white.
        image->color = platform::Color{1, 1, 1, 0};
    }
}

bool AgricultureActivity_Tree::Evolve() {
    if (!CanEvolve()) return false;
    if (auto* image = GetComponent<platform::ui::Image>()) {
        image->color = platform::Color::White();
        // currentStage_ is the index of the next picture to show, and CanEvolve above has kept it
        // inside the list.
        image->sprite = Stages[static_cast<size_t>(currentStage_)];
        image->SetNativeSize();
        // The stage pictures are drawn four times as tall as they show.
        if (platform::RectTransform* rt = object().rectTransform(); rt && image->sprite)
            rt->SetSizeWithCurrentAnchors(false, image->sprite->rect().height / 4);
    }
    // Counted even without an Image, so the controller's rounds still come to an end.
    ++currentStage_;
    return true;
}

void AgricultureActivity_Zadadod::Show(const std::shared_ptr<platform::Sprite>& sprite) {
    if (auto* image = GetComponent<platform::ui::Image>()) image->sprite = sprite;
}

void AgricultureActivity_Zadadod::Smile() { Show(SmileSprite); }
void AgricultureActivity_Zadadod::Jump() { Show(JumpSprite); }

} // namespace Velmoro::Engine::Contents::Activities::Planting
