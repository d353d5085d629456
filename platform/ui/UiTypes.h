#pragma once
// The registration function of the interface toolkit, called by the composition root and by the
// test programs that link it: its component and record types, its system and the canvases' drawing
// over the render facility.
namespace platform {
class TypeRegistry;
}

namespace platform::ui {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::ui
