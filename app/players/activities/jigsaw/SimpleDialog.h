#pragma once
// A strip of tutorial messages, each with a character's picture: one after the other, on a tap,
// the next button, or after the message's own delay; optionally pausing the game meanwhile.
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

struct DialogMessage {
    std::string text;
    float delay = 0;
    int characterId = 0;
    bool inverted = false;

    static void Describe(platform::TypeBuilder<DialogMessage>& t) {
        t.Field("text", &DialogMessage::text)
            .Field("delay", &DialogMessage::delay)
            .Field("characterId", &DialogMessage::characterId)
            .Field("inverted", &DialogMessage::inverted);
    }
};

class SimpleDialog : public platform::Component {
public:
    platform::Handle<platform::Object> messageWindow;
    platform::Handle<platform::ui::Image> messageCharacter;
    platform::Handle<platform::ui::Label> messageText;
    platform::Handle<platform::Object> backgroundPanel;
    platform::Handle<platform::Object> nextButton;
    std::shared_ptr<platform::AnimationClip> defaultAnimation, invertedAnimation;
    int lineLengthLimit = 0;
    bool usePause = false;
    std::vector<DialogMessage> messages;
    std::vector<std::shared_ptr<platform::Sprite>> characters;
    int currentMessage = -1;
    float timeToNextMessage = 0;

    void Start() override;
    void Update() override;
    void NextMessage();
    void GoToMessage(int id);
    void SkipDialog();

    // A message's text with "<br>" as line breaks and, for a limit L of at least 2, a break
    // inserted at character k * L - 1 for k = 1, 2, ... while k is below the length / L.
    static std::string BreakLines(const std::string& text, int L);

    static void Describe(platform::TypeBuilder<SimpleDialog>& t) {
        t.Field("messageWindow", &SimpleDialog::messageWindow)
            .Field("messageCharacter", &SimpleDialog::messageCharacter)
            .Field("messageText", &SimpleDialog::messageText)
            .Field("backgroundPanel", &SimpleDialog::backgroundPanel)
            .Field("nextButton", &SimpleDialog::nextButton)
            .Field("defaultAnimation", &SimpleDialog::defaultAnimation)
            .Field("invertedAnimation", &SimpleDialog::invertedAnimation)
            .Field("lineLengthLimit", &SimpleDialog::lineLengthLimit)
            .Field("usePause", &SimpleDialog::usePause)
            .Field("messages", &SimpleDialog::messages)
            .Field("characters", &SimpleDialog::characters)
            .Method("NextMessage", &SimpleDialog::NextMessage)
            .Method("GoToMessage", &SimpleDialog::GoToMessage)
            .Method("SkipDialog", &SimpleDialog::SkipDialog);
    }

private:
    void ShowWindows(bool on);
    platform::Handle<platform::Animation> anim;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
