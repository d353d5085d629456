/*
 * Tests two axis-aligned rectangles for overlap by comparing their extents on x and y.
 */
#include "app/foundation/base/ExtensionMethod.h"

bool ExtensionMethod::rectOverlaps(const platform::RectTransform& rectTrans1,
                                   const platform::RectTransform& rectTrans2) {
    const platform::Transform* parent = rectTrans1.parent();
    const platform::Vector3 p1 = parent ? parent->localPosition() : platform::Vector3{};
    const platform::Vector2 s1 = rectTrans1.size();
    const platform::Vector3 p2 = rectTrans2.localPosition();
    const platform::Vector2 s2 = rectTrans2.size();
    // Both axes must cross. Spans of 0 to 10 and 10 to 20 fail the strict comparison.
    return p1.x < p2.x + s2.x && p2.x < p1.x + s1.x && p1.y < p2.y + s2.y && p2.y < p1.y + s1.y;
}
