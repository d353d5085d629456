/*
 * Keeps one process-wide list of players with their pump functions and runs each one at the start
 * of a frame, in order of registration.
 */
#include "platform/video/VideoSystem.h"

#include "platform/core/Object.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct Entry {
    Component* player;
    std::function<void()> pump;
};

std::vector<Entry>& Players() {
    static std::vector<Entry> players;
    return players;
}

} // namespace

void VideoSystem::Register(Component* player, std::function<void()> pump) {
    // Registering again replaces the earlier entry, so a player is pumped once a frame.
    Unregister(player);
    Players().push_back({player, std::move(pump)});
}

void VideoSystem::Unregister(Component* player) {
    std::erase_if(Players(), [player](const Entry& e) { return e.player == player; });
}

size_t VideoSystem::Registered() { return Players().size(); }

void VideoSystem::PreUpdate() {
    (void)runtime_;
    // A listener may destroy or create players: walk a copy and skip those gone meanwhile.
    std::vector<Component*> order;
    for (const auto& e : Players()) order.push_back(e.player);
    for (Component* p : order) {
        auto& players = Players();
        auto it = std::find_if(players.begin(), players.end(), [p](const Entry& e) { return e.player == p; });
        if (it == players.end() || p->IsDestroyed()) continue;
        // Copied because a listener may register or unregister players during the call, which can
        // move or erase the entry.
        auto pump = it->pump;
        pump();
    }
}

} // namespace platform
