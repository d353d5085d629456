#pragma once
// Applies weighted clip samples to an object tree. Animators and clip players both write through
// it: curves of several clips on one property blend by weight (a transition's cross-fade), and
// layers above the first override it by their weight. Bindings are resolved once per clip curve
// and kept while their targets live; a curve whose target is missing warns once and is skipped.
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

class ClipMixer {
public:
    struct Sample {
        const AnimationClip* clip = nullptr;
        float time = 0; // the clip's local time (already wrapped)
        float weight = 1;
    };

    // Starts a frame's pose.
    void Begin() {
        values_.clear();
        order_.clear();
        layers_ = 0;
    }
    // Adds one layer: its samples blend with each other; the layer then blends over the layers
    // before it with layerWeight (the first layer always counts fully).
    void AddLayer(Object& root, const std::vector<Sample>& samples, float layerWeight);
    // Writes the pose.
    void Apply();
    // Forgets resolved bindings (the tree changed shape, or a reset).
    void Clear() {
        bindings_.clear();
        failed_.clear();
        values_.clear();
        order_.clear();
        lastJson_.clear();
        layers_ = 0;
    }

private:
    struct Entry {
        PropertyBinding* binding = nullptr;
        bool numeric = true;
        float value = 0;
        const nlohmann::json* json = nullptr;
    };
    PropertyBinding* Bind(Object& root, const AnimationClip* clip, size_t curve);

    std::map<std::pair<const AnimationClip*, size_t>, std::unique_ptr<PropertyBinding>> bindings_;
    std::map<std::pair<const AnimationClip*, size_t>, bool> failed_;
    std::map<std::string, Entry> values_;
    std::vector<std::string> order_;
    std::map<std::string, const nlohmann::json*> lastJson_;
    int layers_ = 0;
};

} // namespace platform
