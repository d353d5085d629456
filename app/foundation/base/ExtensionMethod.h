#pragma once
#include "platform/core/Object.h"

class ExtensionMethod {
public:
    // Whether two interface rectangles overlap, touching edges not counting. The first is placed
    // at its parent's local position, the second at its own, each with its own width and height
    // (a position is the rectangle's minimum corner). The drag pieces rely on this placement.
    static bool rectOverlaps(const platform::RectTransform& rectTrans1, const platform::RectTransform& rectTrans2);
};
