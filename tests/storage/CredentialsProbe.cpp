// Runs inside a private D-Bus session with a keyring (started by the credentials test): stores,
// reads back and removes a token through the Secret Service backend. Exit code 0 when all worked.
#include "platform/storage/Credentials.h"

#include <cstdio>

int main() {
    auto backend = platform::storage::MakeSecretServiceBackend();
    if (!backend) {
        std::puts("no secret service");
        return 2;
    }
    std::string value;
    if (!backend->Set("user::token", "probe-token-1")) return 3;
    if (!backend->Get("user::token", value) || value != "probe-token-1") return 4;
    if (!backend->Set("user::token", "probe-token-2") || !backend->Get("user::token", value) ||
        value != "probe-token-2")
        return 5;
    if (!backend->Remove("user::token") || backend->Get("user::token", value)) return 6;
    std::puts("secret service round trip ok");
    return 0;
}
