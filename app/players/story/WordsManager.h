#pragma once
// A word label of a story page: a tap shows its word picture (hiding every other) and speaks the
// word through the story's labels group, which is silent until the page's narration has finished.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/physics/Physics2D.h"

namespace Velmoro::Engine::Contents::Story {

class WordsManager : public platform::Component, public platform::ColliderPointerHandler {
public:
    static constexpr const char* WordsTag = "Words";

    // The word picture: a sprite renderer and an audio source with the spoken word.
    platform::Handle<platform::Object> Word;
    // After the first tap the label stops reacting.
    bool ShowOnce = false;

    void Start() override;
    // A tap: pressed and released over this label's collider, the front-most one under the finger.
    void OnColliderPointerTap(const platform::ColliderPointerEvent&) override { ShowWord(); }
    void ShowWord();

    static void Describe(platform::TypeBuilder<WordsManager>& t) {
        t.Field("Word", &WordsManager::Word)
            .Field("ShowOnce", &WordsManager::ShowOnce)
            .Method("ShowWord", &WordsManager::ShowWord);
    }
};

} // namespace Velmoro::Engine::Contents::Story
