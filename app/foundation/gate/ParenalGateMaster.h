#pragma once
// The parental gate: a dialog that spells out a three-digit number in words and runs its guarded
// action only once that number has been typed back on the digit buttons. A wrong entry draws a
// new number; closing the gate runs nothing.
#include "app/foundation/gate/ParenalGateResultDigits.h"
#include "app/foundation/text/ArabicText.h"
#include "platform/core/Types.h"
#include "platform/text/Localization.h"

#include <functional>
#include <string>

class ParenalGateMaster : public platform::Component {
public:
    using Action = std::function<void()>;
    // The gate's template in the app's resources.
    static constexpr const char* TEMPLATE_NAME = "ParentalGate";

    platform::Handle<ArabicText> NumbersText;
    platform::Handle<platform::Object> CloseGO;
    // Replaced by a drawn number in Start, before any entry can be compared.
    std::string rightAnswer = "123";
    Action OnRightAnswer;

    // Creates the gate at the top of the current scene; none (logged) when the template fails.
    static ParenalGateMaster* ShowDialog(Action onSuccessAction, bool showClose);
    void Close();

    void Start() override;
    void OnDestroy() override;

    // A new number, shown at once.
    void NewChallenge();
    // The digits' words in the given language, joined with " - ".
    static std::string SpellOut(const std::string& number, const std::string& language);
    // Seeds the gate's generator (tests; the app leaves it seeded from the device).
    static void Seed(unsigned seed);

    static void Describe(platform::TypeBuilder<ParenalGateMaster>& t) {
        t.Field("NumbersText", &ParenalGateMaster::NumbersText)
            .Field("CloseGO", &ParenalGateMaster::CloseGO)
            .Field("rightAnswer", &ParenalGateMaster::rightAnswer)
            .Method("Close", &ParenalGateMaster::Close);
    }

private:
    void ShowChallenge();
    void OnTextCompleted(const ParenalGateResultDigits::Digits& digits);

    platform::text::Localization::ListenerId languageListener_ = 0;
};
