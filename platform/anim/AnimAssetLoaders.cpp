/*
 * Registers the loaders for animation clips and controllers, which share one prepare step and
 * differ in the type they build. Prepare parses the asset's bytes into a JSON document and hands
 * it on as an untyped pointer. Load casts that pointer back and builds the asset, resolving
 * addresses through the container being loaded.
 */
#include "platform/anim/AnimAssetLoaders.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Json.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/AssetLoaders.h"

namespace platform {
namespace {

std::shared_ptr<void> ParseSource(const storage::AssetSource& source, std::string& error) {
    std::string why;
    // A failed parse shows as a discarded document rather than an exception, so it is tested
    // before load can receive it.
    auto doc = std::make_shared<nlohmann::json>(platform::ParseJson(AsText(source.bytes), &why));
    if (doc->is_discarded()) {
        error = "'" + source.record.name + "' is not valid JSON: " + why;
        return nullptr;
    }
    return doc;
}

} // namespace

void RegisterAnimLoaders() {
    storage::AssetLoader clip;
    clip.produces = &typeid(AnimationClip);
    clip.extensions = {".anim.json"};
    clip.prepare = ParseSource;
    clip.load = [](const storage::AssetSource& source, std::shared_ptr<void> prepared,
                   storage::AssetContainer& container, std::string& error) -> std::shared_ptr<Asset> {
        // Event arguments named by address resolve in the same container first.
        std::map<std::string, AssetResolver> local{{container.Scheme(), container.Resolver()}};
        // The cast must name exactly the type ParseSource allocated, since a void pointer carries
        // no type to check; change both together.
        auto c = AnimationClip::FromJson(*std::static_pointer_cast<nlohmann::json>(prepared), error, &local);
        // An unnamed clip takes its record's name, because Animation::GetClip finds clips by
        // comparing names.
        if (c && c->name.empty()) c->name = source.record.name;
        return c;
    };
    storage::AssetLoaders::Register("animationclip", std::move(clip));

    storage::AssetLoader controller;
    controller.produces = &typeid(AnimatorController);
    controller.extensions = {".controller.json"};
    controller.prepare = ParseSource;
    controller.load = [](const storage::AssetSource& source, std::shared_ptr<void> prepared,
                         storage::AssetContainer& container, std::string& error) -> std::shared_ptr<Asset> {
        // Clips named by address resolve in the same container first.
        std::map<std::string, AssetResolver> local{{container.Scheme(), container.Resolver()}};
        auto c = AnimatorController::FromJson(*std::static_pointer_cast<nlohmann::json>(prepared), error, &local);
        if (c && c->name.empty()) c->name = source.record.name;
        return c;
    };
    storage::AssetLoaders::Register("animator", std::move(controller));
}

} // namespace platform
