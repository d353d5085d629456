#pragma once
// The asset types of animation, for archives and the app's resources: "animationclip"
// (Name.anim.json) and "animator" (Name.controller.json).
namespace platform {
void RegisterAnimLoaders();
}
