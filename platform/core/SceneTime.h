#pragma once
// How long the current scene has been open, in game time: what a content scene reports as the time
// the child spent in it.
namespace platform {

// Seconds (with fraction) since the last scene load completed; since the runtime started when no
// scene was loaded yet.
double TimeSinceLevelLoad();

} // namespace platform
