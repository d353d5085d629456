#pragma once
// The registration function of the animation facility, called by the composition root and by the
// test programs that link it: its component types, its asset loaders (clips, controllers) and its
// system.
namespace platform {
class TypeRegistry;
}

namespace platform::anim {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::anim
