#include "app/accounts/EmailValidator.h"

void EmailValidator::IsEmailValid(const std::string& email, Action action) {
    StartRoutine(ValidateEmail(email, std::move(action)));
}

platform::Routine EmailValidator::ValidateEmail(std::string, Action action) {
    if (action) action(true, std::nullopt);
    co_return;
}
