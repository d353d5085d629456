#include "app/foundation/gate/ParenalGateResultDigits.h"

#include <algorithm>

void ParenalGateResultDigits::Awake() {
    digits.assign(DigitTexts.size(), std::nullopt);
    ShowDigits();
}

void ParenalGateResultDigits::ClearDigits() {
    for (auto& slot : digits) slot.reset();
    ShowDigits();
}

void ParenalGateResultDigits::Add(const std::string& digit) {
    if (digits.empty()) return;
    auto slot = std::find_if(digits.begin(), digits.end(), [](const auto& d) { return !d.has_value(); });
    if (slot == digits.end()) {
        // A press after a full row (before the delayed emptying) starts a fresh entry.
        for (auto& d : digits) d.reset();
        slot = digits.begin();
    }
    *slot = digit;
    if (slot + 1 == digits.end()) {
        // The handler may destroy the gate; keep a copy of what it is given.
        const Digits full = digits;
        if (OnTextCompleted) OnTextCompleted(full);
        Invoke("ClearDigits", 0.2f);
    }
    ShowDigits();
}

void ParenalGateResultDigits::ShowDigits() {
    for (size_t i = 0; i < DigitTexts.size(); ++i) {
        platform::ui::Label* label = DigitTexts[i].Get();
        if (!label) continue;
        label->SetText(i < digits.size() && digits[i] ? *digits[i] : std::string());
    }
}
