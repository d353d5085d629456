// Prefab text as an archive's page template carries it: parsed, built inactive and active, saved
// and built again from what was saved. Every step either works or reports an error.
#include "fuzz/FuzzTypes.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

platform::Runtime& TheRuntime() {
    // The engine's facilities stay out: the page's components are built and awoken, not drawn.
    // The types are registered before the runtime that builds them exists.
    static platform::Runtime runtime([] {
        RegisterFuzzedTypes();
        return platform::RuntimeOptions{true, false};
    }());
    return runtime;
}

void BuildAndDrop(const platform::Prefab& prefab, bool active) {
    std::string error;
    if (platform::Object* built = prefab.Instantiate(nullptr, active, &error)) {
        const std::string saved = platform::Prefab::Save(*built).dump();
        platform::Object::DestroyImmediate(built);
        // What was saved builds again.
        std::string again;
        if (auto reread = platform::Prefab::Parse(saved, "saved", again)) {
            if (platform::Object* rebuilt = reread->Instantiate(nullptr, false, &again))
                platform::Object::DestroyImmediate(rebuilt);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    TheRuntime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto prefab = platform::Prefab::Parse(text, "fuzz.prefab.json", error);
    if (!prefab) return 0;
    BuildAndDrop(*prefab, false);
    BuildAndDrop(*prefab, true);
    return 0;
}
