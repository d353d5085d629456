#pragma once
// A data record of a content archive read into a registered record type: only the fields the type
// declares are accepted, and its references resolve inside that archive only.
#include "platform/core/Log.h"
#include "platform/core/Types.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"

#include <map>
#include <memory>
#include <string>

namespace Velmoro::Engine::Contents {

// None when the record is absent or does not read as T (logged).
template <typename T>
std::shared_ptr<T> LoadArchiveRecord(platform::storage::ContentArchive& archive, const std::string& name) {
    auto asset = archive.Load<platform::storage::JsonAsset>(name, "json");
    if (!asset) return nullptr;
    const nlohmann::json fields = nlohmann::json::parse(asset->data.dump(), nullptr, false);
    if (!fields.is_object()) {
        platform::Log::Error("\"" + name + "\" of " + archive.Describe() + " is not a record");
        return nullptr;
    }
    const std::map<std::string, platform::AssetResolver> resolvers{{"archive", archive.Resolver()}};
    platform::LoadContext context;
    context.localResolvers = &resolvers;
    auto record = std::make_shared<T>();
    try {
        platform::RecordCodec<T>::Read(fields, *record, context);
        for (auto& fixup : context.fixups) fixup();
    } catch (const platform::FieldError& e) {
        platform::Log::Error("\"" + name + "\" of " + archive.Describe() + " does not read: " + e.what());
        return nullptr;
    }
    return record;
}

} // namespace Velmoro::Engine::Contents
