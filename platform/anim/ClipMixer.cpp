/*
 * Blends clip curves into one value per property and writes the result to the objects. A frame
 * runs Begin, AddLayer from the lowest layer up, then Apply; the pose gathers in values_, keyed by
 * property, with order_ keeping the order of first use. Entries point at bindings and at keys
 * inside the clips, so the clips must stay alive until Apply.
 */
#include "platform/anim/ClipMixer.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

PropertyBinding* ClipMixer::Bind(Object& root, const AnimationClip* clip, size_t curve) {
    auto key = std::make_pair(clip, curve);
    if (auto it = bindings_.find(key); it != bindings_.end()) {
        if (it->second->Alive()) return it->second.get();
        bindings_.erase(it);
    }
    // A failure is remembered until Clear, so a target added later isn't picked up before that.
    if (failed_.count(key)) return nullptr;
    std::string error;
    auto b = PropertyBinding::Resolve(root, clip->curves[curve].binding, error);
    if (!b) {
        failed_[key] = true;
        Log::Warning("Clip '" + clip->name + "' on '" + root.name() + "': " + error);
        return nullptr;
    }
    return (bindings_[key] = std::move(b)).get();
}

void ClipMixer::AddLayer(Object& root, const std::vector<Sample>& samples, float layerWeight) {
    struct Acc {
        PropertyBinding* binding = nullptr;
        bool numeric = true;
        float sumWV = 0, sumW = 0;
        const nlohmann::json* json = nullptr;
        float bestW = -1;
    };
    std::map<std::string, Acc> layer;
    std::vector<std::string> layerOrder;
    for (const Sample& s : samples) {
        if (!s.clip) continue;
        for (size_t i = 0; i < s.clip->curves.size(); ++i) {
            const ClipCurve& c = s.clip->curves[i];
            PropertyBinding* b = Bind(root, s.clip, i);
            if (!b) continue;
            const std::string& key = b->Key();
            auto [it, fresh] = layer.try_emplace(key);
            if (fresh) layerOrder.push_back(key);
            Acc& a = it->second;
            a.binding = b;
            if (c.discrete) {
                a.numeric = false;
                int k = c.DiscreteIndexAt(s.time);
                if (k < 0) k = 0;
                // Discrete values can't be averaged, so the heaviest sample wins, and on a tie the
                // later one.
                if (s.weight >= a.bestW) {
                    a.bestW = s.weight;
                    a.json = &c.discreteKeys[static_cast<size_t>(k)].second;
                }
            } else {
                // A boolean property holds each key until the next one instead of passing through
                // fractions.
                a.sumWV += s.weight * (b->Boolean() ? c.curve.EvaluateAs(s.time, CurveInterpolation::Constant)
                                                    : c.curve.Evaluate(s.time));
                a.sumW += s.weight;
            }
        }
    }
    const bool first = layers_++ == 0;
    for (const auto& key : layerOrder) {
        Acc& a = layer[key];
        auto [it, fresh] = values_.try_emplace(key);
        Entry& e = it->second;
        if (fresh) {
            order_.push_back(key);
            e.binding = a.binding;
            e.numeric = a.numeric;
            // The property's present value is the base for whatever weight the samples leave open.
            if (a.numeric) e.value = a.binding->Get();
        }
        if (!a.numeric) {
            // Any weight above 0 lets a higher layer replace a discrete value outright.
            if (first || layerWeight > 0) {
                e.numeric = false;
                e.json = a.json;
            }
            continue;
        }
        const float base = e.value;
        // Weights that sum to less than 1 are filled up from the base: 20 at weight 0.25 over a
        // base of 10 gives 5 + 7.5 = 12.5, and a higher layer of weight 0.5 then moves only
        // halfway there, to 11.25.
        float v = a.sumW >= 1 ? a.sumWV / a.sumW : a.sumWV + (1 - a.sumW) * base;
        e.value = first ? v : base + (v - base) * layerWeight;
    }
}

void ClipMixer::Apply() {
    for (const auto& key : order_) {
        Entry& e = values_[key];
        if (!e.binding || !e.binding->Alive()) continue;
        if (e.numeric) {
            e.binding->Set(e.value);
        } else if (e.json) {
            // Discrete values go through field readers (an asset lookup for a sprite): only when
            // the key in force changes.
            auto& last = lastJson_[key];
            if (last != e.json) {
                last = e.json;
                e.binding->SetJson(*e.json);
            }
        }
    }
    values_.clear();
    order_.clear();
}

} // namespace platform
