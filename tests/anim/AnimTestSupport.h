#pragma once
// A component that records the calls animation events and curves make on it.
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace animtest {

class Probe : public platform::Component {
public:
    float Level = 0;
    std::string Label;
    platform::Color Tint;
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping@" + std::to_string(platform::Time::frameCount())); }
    void Hit(int n) { calls.push_back("Hit" + std::to_string(n)); }

    static void Describe(platform::TypeBuilder<Probe>& t) {
        t.Field("Level", &Probe::Level).Field("Label", &Probe::Label).Field("Tint", &Probe::Tint);
        t.Method("Ping", &Probe::Ping).Method("Hit", &Probe::Hit);
    }
};

// Registers Probe, whose methods animation events call by name.
void RegisterProbe();

} // namespace animtest
