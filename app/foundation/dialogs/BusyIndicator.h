#pragma once
// The busy overlay's moving part: its children (round dots) bounce one after the other, on real
// time, so the overlay moves even while the game's clock is stopped.
#include "platform/core/Types.h"

class BusyIndicator : public platform::Component {
public:
    float period = 0.9f;   // seconds for one bounce of a dot
    float height = 36;     // interface units a dot rises
    float stagger = 0.15f; // seconds between neighbouring dots

    void Awake() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<BusyIndicator>& t) {
        t.Field("period", &BusyIndicator::period)
            .Field("height", &BusyIndicator::height)
            .Field("stagger", &BusyIndicator::stagger);
    }

private:
    std::vector<float> restY_;
};
