#pragma once
// The registration function of the audio facility, called by the composition root and by the test
// programs that link it: its component types, its asset loaders (clips, mixers) and its system.
namespace platform {
class TypeRegistry;
}

namespace platform::audio {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::audio
