#pragma once
// The e-mail check before a registration. It accepts every address and suggests nothing; the
// facade's reply to a refused address (with a suggested fix) is kept for a check that refuses.
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <functional>
#include <optional>
#include <string>

class EmailValidator : public platform::Component {
public:
    // valid, and an address to use instead when the check has one.
    using Action = std::function<void(bool, std::optional<std::string>)>;

    void IsEmailValid(const std::string& email, Action action);
    static platform::Routine ValidateEmail(std::string email, Action action);

    static void Describe(platform::TypeBuilder<EmailValidator>&) {}
};
