#include "app/model/Entity.h"

namespace Velmoro::Engine::Ver_2 {

std::string PadID(std::int32_t id, int digits) {
    // Through 64 bits so that the lowest id has a magnitude too.
    const std::int64_t wide = id;
    std::string number = std::to_string(wide < 0 ? -wide : wide);
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    return wide < 0 ? "-" + number : number;
}

std::string Entity::ID_string() const { return PadID(ID, 8); }

} // namespace Velmoro::Engine::Ver_2
