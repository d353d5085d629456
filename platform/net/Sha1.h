#pragma once
// SHA-1 of UTF-8 bytes as 40 lowercase hexadecimal digits (the account server's request signature).
#include <string>
#include <string_view>

namespace platform::net {

std::string Sha1Hex(std::string_view bytes);

} // namespace platform::net
