#pragma once
// The parent's account record as the app knows it. A social network's user id travels as an
// argument of the sign-in and is never kept here.
#include <memory>
#include <string>

class User {
public:
    std::string name;
    std::string email;
    std::string phone;
    std::string country;
    std::string id;
    int age = 0;
    std::string token;
    bool isActive = false;

    // Takes every text of `other` that is not empty; the active flag always.
    void Override(const User& other);
};

// "A user or nothing": the form in which the account server's answers travel between routines.
using UserPtr = std::shared_ptr<User>;
