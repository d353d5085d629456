#pragma once
// The gate's entry row: one label per expected digit. The digit buttons call Add; the full row is
// handed to OnTextCompleted at once and emptied 0.2 s later, so the child sees the last digit land.
#include "platform/core/Types.h"
#include "platform/ui/Label.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ParenalGateResultDigits : public platform::Component {
public:
    using Digits = std::vector<std::optional<std::string>>;

    std::vector<platform::Handle<platform::ui::Label>> DigitTexts;
    Digits digits;
    std::function<void(const Digits&)> OnTextCompleted;

    void Awake() override;
    void Add(const std::string& digit);
    // Empties every slot and label.
    void ClearDigits();

    static void Describe(platform::TypeBuilder<ParenalGateResultDigits>& t) {
        t.Field("DigitTexts", &ParenalGateResultDigits::DigitTexts)
            .Method("Add", &ParenalGateResultDigits::Add)
            .Method("ClearDigits", &ParenalGateResultDigits::ClearDigits);
    }

private:
    void ShowDigits();
};
