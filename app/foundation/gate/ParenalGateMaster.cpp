/*
 * Asks for a three-digit number spelled out in words and runs the caller's action once it is typed
 * correctly. ShowDialog creates the gate and stores the action; Start connects the digit entry,
 * draws the first number and follows language changes. A full entry comes back through
 * OnTextCompleted, which either closes the gate or sets a new number.
 */
#include "app/foundation/gate/ParenalGateMaster.h"

#include "app/foundation/dialogs/Toast.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

#include <random>

namespace {
std::mt19937& Generator() {
    // One generator serves every gate, so a call to Seed makes the numbers that follow repeatable.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
} // namespace

void ParenalGateMaster::Seed(unsigned seed) { Generator().seed(seed); }

ParenalGateMaster* ParenalGateMaster::ShowDialog(Action onSuccessAction, bool showClose) {
    std::shared_ptr<platform::Prefab> prefab = platform::Prefab::FromResources(TEMPLATE_NAME);
    platform::Object* instance = prefab ? prefab->Instantiate(nullptr, true) : nullptr;
    auto* gate = instance ? instance->GetComponent<ParenalGateMaster>() : nullptr;
    if (!gate) {
        platform::Log::Error(std::string("The parental gate template '") + TEMPLATE_NAME + "' could not be created");
        if (instance) platform::Object::Destroy(instance);
        return nullptr;
    }
    gate->OnRightAnswer = std::move(onSuccessAction);
    if (platform::Object* close = gate->CloseGO.Get()) close->SetActive(showClose);
    return gate;
}

void ParenalGateMaster::Close() { platform::Object::Destroy(&object()); }

void ParenalGateMaster::Start() {
    if (auto* entry = GetComponentInChildren<ParenalGateResultDigits>(true))
        entry->OnTextCompleted = [this](const ParenalGateResultDigits::Digits& d) { OnTextCompleted(d); };
    // The number must exist before the language listener is added, since that listener only
    // redraws rightAnswer.
    NewChallenge();
    languageListener_ = platform::text::Localization::Shared().AddLanguageChangedListener(
        [this](const std::string&) { ShowChallenge(); });
}

void ParenalGateMaster::OnDestroy() {
    // The listener captures this, so it must not outlive the gate.
    if (languageListener_) platform::text::Localization::Shared().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

void ParenalGateMaster::NewChallenge() {
    // Each digit is 1 to 4, so answers run from 111 to 444 and never hold a zero. With h = 2, t =
    // 4 and u = 1 the answer is "241".
    std::uniform_int_distribution<int> digit(1, 4);
    const int u = digit(Generator());
    const int t = digit(Generator());
    const int h = digit(Generator());
    rightAnswer = std::to_string(h * 100 + t * 10 + u);
    ShowChallenge();
}

// Looks up one phrase per digit and joins them with " - ". For "241" the keys are Digit_2, Digit_4
// and Digit_1; a key with no translation is logged and shown itself, so the number keeps its three
// parts.
std::string ParenalGateMaster::SpellOut(const std::string& number, const std::string& language) {
    std::string words;
    for (char c : number) {
        const std::string phrase = std::string("Digit_") + c;
        auto translation = platform::text::Localization::Shared().GetTranslation(phrase, language);
        if (!translation) platform::Log::Error("The phrase '" + phrase + "' has no " + language + " text");
        if (!words.empty()) words += " - ";
        words += translation ? translation->Text : phrase;
    }
    return words;
}

void ParenalGateMaster::ShowChallenge() {
    ArabicText* text = NumbersText.Get();
    if (!text) return;
    const std::string& language = platform::text::Localization::Shared().CurrentLanguage();
    const std::string words = SpellOut(rightAnswer, language);
    // Arabic goes through ArabicText, other languages straight to the plain label on the same
    // object.
    if (InterfaceLanguageOf(language) == InterfaceLanguage::Arabic) text->SetText(words);
    else if (platform::ui::Label* label = ArabicText::PlainLabelOf(text->object())) label->SetText(words);
}

void ParenalGateMaster::OnTextCompleted(const ParenalGateResultDigits::Digits& digits) {
    std::string typed;
    // An empty slot adds nothing, so an entry with a gap is shorter than the answer and cannot
    // match.
    for (const auto& d : digits) typed += d.value_or("");
    if (typed == rightAnswer) {
        // Copied out first, because the member is cleared before the call.
        Action action = OnRightAnswer;
        // Gone before the action runs, so a second full entry in this frame cannot run it again.
        OnRightAnswer = nullptr;
        Close();
        if (action) action();
    } else {
        // Said, not only redrawn: the grown-up sees the entry was wrong and why the number changed.
        Toast::Show("GateWrong", "Not quite: type the new number");
        NewChallenge();
    }
}
