#include "platform/net/IoPumpSystem.h"

#include "platform/net/WebRequest.h"
#include "platform/storage/AssetContainer.h"

namespace platform::net {

void IoPumpSystem::PreUpdate() {
    // Routines waiting on a request pump once more each; the frame's own pump may take a little longer.
    Http::PumpFor(std::chrono::milliseconds(2));
    storage::AssetWorker::Pump();
}

void IoPumpSystem::Idle(std::chrono::steady_clock::time_point until) { Http::MoveUntil(until); }

} // namespace platform::net
