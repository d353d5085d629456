/*
 * Each hook of Recorder appends its label and the hook's name to one list, so a test can compare
 * the order of calls across objects. The list outlives a single test, so it has to be cleared
 * between them.
 */
#pragma once
// Components that record what the engine calls on them, shared by the core tests.
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace coretest {

// A static local of an inline function is one object for the whole program, so the files that
// include this header share it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public platform::Component {
public:
    std::string label = "r";
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    static void Describe(platform::TypeBuilder<Recorder>& t) { t.Field("label", &Recorder::label); }
};

inline void RegisterTypes() { platform::TypeRegistry::Shared().Register<Recorder>("coretest::Recorder"); }

} // namespace coretest
