// Moves HTTP transfers on and delivers finished asset loads at the start of every frame, so that
// routines waiting on them resume in this frame's routine step.
#include "platform/core/Runtime.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/AssetContainer.h"

namespace platform::net {
namespace {

class IoPumpSystem : public System {
public:
    void PreUpdate() override {
        Http::Pump();
        storage::AssetWorker::Pump();
    }
};

[[maybe_unused]] const bool registered =
    Runtime::RegisterSystem(5, [](Runtime&) -> std::unique_ptr<System> { return std::make_unique<IoPumpSystem>(); });

} // namespace
} // namespace platform::net
