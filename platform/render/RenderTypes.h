#pragma once
// The registration function of the render facility, called by the composition root and by the test
// programs that link it: its component types, its asset loaders (textures, sprites, materials,
// "builtin:") and its system.
namespace platform {
class TypeRegistry;
}

namespace platform::render {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::render
