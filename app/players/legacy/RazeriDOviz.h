#pragma once
// The RazeriDOviz story: 23 picture scenes in the per-object dialect, each a table over the
// tappable scene engine (IKnow_Scenc_01 .. 23 with their markers IKnow_Obj_Scenc_01 .. 23), and
// the list shuffle of the picture drum.
#include "app/players/legacy/TapEngine.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Legacy::RazeriDOviz {

// The 23 scene tables, in scene order.
const std::vector<std::shared_ptr<const SceneTable>>& SceneTables();

// Shuffles in place from the end with its own generator (seeded from the clock): with n from the
// count down to 2, draw k in [0, n - 1], then swap the elements at k and n - 1.
class ExtensionList {
public:
    template <typename T> static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t k = Draw(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // Seeds the generator (tests; the app leaves it clock-seeded).
    static void Seed(std::uint32_t seed);

private:
    // Uniform in [0, n - 1].
    static size_t Draw(size_t n);
};

// How long the hat stays lifted, in seconds.
constexpr float kHatLiftSeconds = 5;

} // namespace Legacy::RazeriDOviz
