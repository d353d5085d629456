#pragma once
// What the account server's client reads of the parent logged in on this device: whether anyone
// is, and the server's token. The current-user store is the one session there is; the client sees
// it only through this, so the store may use the client without the client knowing the store.
#include <string>

class AccountSession {
public:
    virtual bool IsLoggedIn() = 0;
    // The token of the current user, empty when there is none.
    virtual std::string Token() = 0;

    // The current-user store.
    static AccountSession& Current();

protected:
    ~AccountSession() = default;
};
