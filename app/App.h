#pragma once
// The composition root: the one place that assembles the app. Each subsystem declares the hooks it
// calls in the others (a std::function in a small struct of its own); Install fills every one whose
// other side exists, so reading App.cpp top to bottom tells how the app is put together.
#include <string>
#include <vector>

namespace App {

// Registers the types of every library, the platform's facilities first, then the app's, each
// library below the ones that use it; calling it again changes nothing. Install calls it first.
void RegisterTypes();

// Registers the types, fills every hook and loads what the app needs before its first scene (the
// phrase table). Called by main() and by every test that runs the whole app; calling it again
// re-fills the hooks.
void Install();

// Each hook the running app has, whether it is set now, and for one that is left open on purpose,
// what it waits for (empty for a hook that Install must fill).
struct Hook {
    std::string name;
    bool set = false;
    std::string waitsFor;
};
std::vector<Hook> Hooks();

} // namespace App
