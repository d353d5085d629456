/*
 * Merges one account record into another text by text; an empty incoming text means not given and
 * leaves the known value.
 */
#include "app/accounts/User.h"

namespace {
void TakeIfGiven(std::string& mine, const std::string& theirs) {
    if (!theirs.empty()) mine = theirs;
}
} // namespace

void User::Override(const User& other) {
    TakeIfGiven(name, other.name);
    TakeIfGiven(email, other.email);
    TakeIfGiven(phone, other.phone);
    TakeIfGiven(country, other.country);
    TakeIfGiven(id, other.id);
    TakeIfGiven(token, other.token);
    isActive = other.isActive;
}
