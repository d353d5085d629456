/*
 * Places each child dot from the current unscaled time and the height recorded for it in Awake, so
 * no error builds up between frames.
 */
#include "app/foundation/dialogs/BusyIndicator.h"

#include "platform/core/Runtime.h"

#include <cmath>
#include <numbers>

void BusyIndicator::Awake() {
    // A child without a rect transform still takes a slot, keeping indices aligned with the
    // children.
    for (platform::Object* dot : gameObject().Children())
        restY_.push_back(dot->rectTransform() ? dot->rectTransform()->anchoredPosition.y : 0.0f);
}

void BusyIndicator::Update() {
    const double now = platform::Time::unscaledTimeAsDouble();
    std::vector<platform::Object*> dots = gameObject().Children();
    for (size_t i = 0; i < dots.size() && i < restY_.size(); ++i) {
        platform::RectTransform* rt = dots[i]->rectTransform();
        if (!rt || period <= 0) continue;
        // The added 100 periods keep fmod's operand positive near time zero: with the defaults,
        // dot 1 at time 0 gives 89.85 mod 0.9 = 0.75, phase 0.83, so it rests.
        const double phase =
            std::fmod(now + 100.0 * period - static_cast<double>(i) * stagger, static_cast<double>(period)) / period;
        // Half a sine up and down, then a short rest on the ground.
        const double lift = phase < 0.6 ? std::sin(phase / 0.6 * std::numbers::pi) : 0.0;
        rt->anchoredPosition.y = restY_[i] + static_cast<float>(lift) * height;
        const float squash = 1.0f + 0.12f * static_cast<float>(lift);
        dots[i]->transform().SetLocalScale({squash, squash, 1});
    }
}
