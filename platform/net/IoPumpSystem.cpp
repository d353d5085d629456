#include "platform/net/IoPumpSystem.h"

#include "platform/net/WebRequest.h"
#include "platform/storage/AssetContainer.h"

namespace platform::net {

void IoPumpSystem::PreUpdate() {
    Http::Pump();
    storage::AssetWorker::Pump();
}

void IoPumpSystem::Idle(std::chrono::steady_clock::time_point until) { Http::MoveUntil(until); }

} // namespace platform::net
