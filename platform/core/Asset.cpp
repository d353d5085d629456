/*
 * Keeps one process-wide table from address scheme to resolver and loads assets through it. The
 * table and its mutex are function-local statics, made on first use, so schemes can be registered
 * during static initialisation. Resolve reports a failure as nullptr with a text in error.
 */
#include "platform/core/Asset.h"

#include <mutex>

namespace platform {
namespace {
std::mutex& SchemesMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, AssetResolver>& Schemes() {
    static std::map<std::string, AssetResolver> schemes;
    return schemes;
}
} // namespace

void Assets::RegisterScheme(const std::string& scheme, AssetResolver resolver) {
    std::lock_guard lock(SchemesMutex());
    Schemes()[scheme] = std::move(resolver);
}

void Assets::UnregisterScheme(const std::string& scheme) {
    std::lock_guard lock(SchemesMutex());
    Schemes().erase(scheme);
}

std::shared_ptr<Asset> Assets::Resolve(const std::string& address, const std::type_info& wanted, std::string& error,
                                       const std::map<std::string, AssetResolver>* local) {
    auto colon = address.find(':');
    if (colon == std::string::npos) {
        error = "asset address '" + address + "' has no scheme";
        return nullptr;
    }
    // Only the first colon splits: "archive:a:b" gives the scheme "archive" and the path "a:b".
    std::string scheme = address.substr(0, colon), path = address.substr(colon + 1);
    AssetResolver resolver;
    if (local) {
        if (auto it = local->find(scheme); it != local->end()) resolver = it->second;
    }
    if (!resolver) {
        // The lock covers the lookup alone. The resolver is copied out and runs unlocked, so it
        // may itself call Resolve or register a scheme without deadlock.
        std::lock_guard lock(SchemesMutex());
        if (auto it = Schemes().find(scheme); it != Schemes().end()) resolver = it->second;
    }
    if (!resolver) {
        error = "no resolver for assets '" + scheme + ":'";
        return nullptr;
    }
    auto asset = resolver(path, wanted, error);
    if (asset) {
        if (asset->address.empty()) asset->address = address;
    } else if (error.empty()) {
        error = "asset '" + address + "' not found";
    }
    return asset;
}

} // namespace platform
