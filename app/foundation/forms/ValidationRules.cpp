/*
 * Checks a field's text, returning nothing for a pass or an error whose text SmartInputField uses
 * as a phrase key.
 */
#include "app/foundation/forms/ValidationRules.h"

namespace {

// Characters, not bytes: an Arabic name is as long as it looks.
int CharacterCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "نور" is six bytes but
    // counts as 3.
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

std::optional<ValidationError> Rule_Length::IsValid(SmartInputField& field) {
    const int length = CharacterCount(field.Text());
    if (Min <= length && length <= Max) return std::nullopt;
    return ValidationError{"Wrong Length"};
}

std::optional<ValidationError> Rule_Mandatory::IsValid(SmartInputField& field) {
    if (!field.Text().empty()) return std::nullopt;
    return ValidationError{"Unqiue"};
}

std::optional<ValidationError> Rule_MatchOtherField::IsValid(SmartInputField& field) {
    // With no other field set, only an empty text passes.
    const std::string other = OtherField ? OtherField->Text() : std::string();
    if (field.Text() == other) return std::nullopt;
    return ValidationError{"Not same"};
}
