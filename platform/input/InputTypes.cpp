/*
 * Hands Runtime a factory that builds an InputSystem for the runtime given to it, under the Input
 * order slot.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/input/Input.h"

#include <memory>

namespace platform::input {

void RegisterTypes(platform::TypeRegistry&) {
    Runtime::RegisterSystem(SystemOrder::Input,
                            [](Runtime& runtime) { return std::make_unique<InputSystem>(runtime); });
}

} // namespace platform::input
