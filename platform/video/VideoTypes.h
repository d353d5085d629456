#pragma once
// The registration function of the video facility, called by the composition root and by the test
// programs that link it: its component types and its system.
namespace platform {
class TypeRegistry;
}

namespace platform::video {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::video
