#pragma once
// The facilities a fuzzed page or archive may name: their component types, asset loaders and
// address schemes, registered once before the first input.
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Types.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/StorageTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/video/VideoTypes.h"

inline void RegisterFuzzedTypes() {
    platform::TypeRegistry& registry = platform::TypeRegistry::Shared();
    platform::storage::RegisterTypes(registry);
    platform::render::RegisterTypes(registry);
    platform::input::RegisterTypes(registry);
    platform::ui::RegisterTypes(registry);
    platform::audio::RegisterTypes(registry);
    platform::video::RegisterTypes(registry);
    platform::anim::RegisterTypes(registry);
    platform::physics::RegisterTypes(registry);
}
