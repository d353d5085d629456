/*
 * Turns a JSON document into a linked controller in which states, parameters and transitions refer
 * to each other by index instead of by name. Parse goes from text to JSON and hands over to
 * FromJson, which reads parameters, then clips, then layers, because each stage looks up names
 * stored by the earlier ones. Reader fills in one transition at a time against the layer being
 * built. A failure gives up the whole controller: the caller gets null and a message in error, not
 * a partial result.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Json.h"
#include "platform/core/Types.h"

#include <mutex>
#include <unordered_map>

namespace platform {

// Ids count up from 1 in the order names are first asked for, so the same name can get another
// number in another run; keep them out of saved data. The table is shared by the whole process,
// hence the lock.
int AnimatorNameId(const std::string& name) {
    static std::mutex m;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(m);
    // The new id is computed from the size before insertion: with two names known, a third gets 3.
    // If the name is already there, try_emplace leaves its id untouched.
    auto [it, fresh] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

// Returns the index in states, or -1. With duplicate names the first one wins, so later ones
// cannot be reached by name.
int AnimatorLayer::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Holds references to the controller and the error string of the FromJson call that creates it, so
// it must not outlive that call.
struct Reader {
    AnimatorController& c;
    const std::map<std::string, AssetResolver>* local;
    std::string& error;

    // Needs the layer's states and the controller's parameters to be complete, since both are
    // searched here. On failure out may be half filled, and the caller drops it.
    bool Transition(const nlohmann::json& t, const AnimatorLayer& layer, bool any, AnimatorTransition& out) {
        // Any-state transitions skip the lookup and keep from at its default of -1.
        if (!any) {
            out.from = layer.FindState(t.value("from", std::string()));
            if (out.from < 0) return Fail("transition from unknown state " + t.value("from", std::string("(none)")));
        }
        out.to = layer.FindState(t.value("to", std::string()));
        if (out.to < 0) return Fail("transition to unknown state " + t.value("to", std::string("(none)")));
        out.hasExitTime = t.value("hasExitTime", false);
        out.exitTime = JsonFloatOr(t, "exitTime", 1.0f);
        out.duration = JsonFloatOr(t, "duration", 0.0f);
        out.fixedDuration = t.value("fixedDuration", true);
        out.offset = JsonFloatOr(t, "offset", 0.0f);
        out.canTransitionToSelf = t.value("canTransitionToSelf", false);
        for (const auto& cj : t.value("conditions", nlohmann::json::array())) {
            AnimatorCondition cond;
            std::string pname = cj.value("parameter", std::string());
            // The lookup goes through the id, so a misspelt name is given a fresh id too; no
            // parameter carries that id, so the result is -1 and the load fails.
            cond.parameter = c.FindParameter(AnimatorNameId(pname));
            if (cond.parameter < 0) return Fail("condition on unknown parameter '" + pname + "'");
            std::string mode = cj.value("mode", std::string("If"));
            auto m = EnumFromName<ConditionMode>(mode);
            if (!m) return Fail("unknown condition mode '" + mode + "'");
            cond.mode = *m;
            cond.threshold = JsonFloatOr(cj, "threshold", 0.0f);
            out.conditions.push_back(cond);
        }
        return true;
    }

    // Always returns false, so that callers can record the message and leave in one statement.
    bool Fail(const std::string& e) {
        error = e;
        return false;
    }
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string& error,
                                                                 const std::map<std::string, AssetResolver>* local) {
    if (!doc.is_object()) {
        error = "an animator controller must be a JSON object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    Reader r{*c, local, error};
    try {
        c->name = doc.value("name", std::string());
        for (const auto& p : doc.value("parameters", nlohmann::json::array())) {
            AnimatorParameter param;
            param.name = p.value("name", std::string());
            param.id = AnimatorNameId(param.name);
            std::string type = p.value("type", std::string("Trigger"));
            auto t = EnumFromName<AnimatorParameterType>(type);
            if (!t) {
                error = "unknown parameter type '" + type + "'";
                return nullptr;
            }
            param.type = *t;
            // The contains check has to come first: operator[] on a const JSON object must not be
            // given an absent key.
            if (p.contains("default")) {
                const auto& d = p["default"];
                // Defaults are kept as floats whatever the type: true becomes 1, false 0, and
                // other values go through JsonFloat.
                param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : JsonFloat(d);
            }
            c->parameters.push_back(param);
        }
        if (doc.contains("clips")) {
            for (auto& [name, cj] : doc["clips"].items()) {
                auto clip = AnimationClip::FromJson(cj, error, local);
                if (!clip) {
                    error = "clip '" + name + "': " + error;
                    return nullptr;
                }
                // The key in "clips" only fills in a missing clip name. States look clips up by
                // the key, even when the clip has a different name of its own.
                if (clip->name.empty()) clip->name = name;
                c->clips[name] = clip;
            }
        }
        const auto layers = doc.value("layers", nlohmann::json::array());
        if (layers.empty()) {
            error = "an animator controller needs at least one layer";
            return nullptr;
        }
        for (const auto& lj : layers) {
            AnimatorLayer layer;
            // The current layer is appended at the end of the loop body, so an empty list here
            // means this is the first one. Left unspecified, the first layer is "Base" with weight
            // 1 and later ones are "Layer" with weight 0.
            layer.name = lj.value("name", std::string(c->layers.empty() ? "Base" : "Layer"));
            layer.defaultWeight = JsonFloatOr(lj, "weight", c->layers.empty() ? 1.0f : 0.0f);
            for (const auto& sj : lj.value("states", nlohmann::json::array())) {
                AnimatorState st;
                st.name = sj.value("name", std::string());
                st.speed = JsonFloatOr(sj, "speed", 1.0f);
                // An explicit null counts as no clip at all.
                if (sj.contains("clip") && !sj["clip"].is_null()) {
                    const auto& cl = sj["clip"];
                    if (cl.is_string()) {
                        auto it = c->clips.find(cl.get<std::string>());
                        if (it == c->clips.end()) {
                            error = "state '" + st.name + "' names unknown clip '" + cl.get<std::string>() + "'";
                            return nullptr;
                        }
                        // The pointer is shared: two states naming the same clip use one clip
                        // object.
                        st.clip = it->second;
                    } else if (cl.is_object() && cl.contains("asset") && cl["asset"].is_string()) {
                        std::string e;
                        auto a = Assets::Resolve(cl["asset"].get<std::string>(), typeid(AnimationClip), e, local);
                        st.clip = std::dynamic_pointer_cast<AnimationClip>(a);
                        // The cast gives null both when nothing was resolved and when the asset
                        // has another type. An empty e means the resolver reported no problem, so
                        // the type is blamed.
                        if (!st.clip) {
                            error = "state '" + st.name + "': " + (e.empty() ? "asset is not an animation clip" : e);
                            return nullptr;
                        }
                    } else if (cl.is_object()) {
                        st.clip = AnimationClip::FromJson(cl, error, local);
                        if (!st.clip) return nullptr;
                        if (st.clip->name.empty()) st.clip->name = st.name;
                    }
                }
                layer.states.push_back(std::move(st));
            }
            // Rejecting empty layers keeps the default index 0 of defaultState valid when the
            // document names none.
            if (layer.states.empty()) {
                error = "layer '" + layer.name + "' has no states";
                return nullptr;
            }
            if (lj.contains("defaultState")) {
                // A value that is not a string throws here and ends in the catch below, like other
                // type mismatches in the document.
                layer.defaultState = layer.FindState(lj["defaultState"].get<std::string>());
                if (layer.defaultState < 0) {
                    error = "layer '" + layer.name + "': unknown default state";
                    return nullptr;
                }
            }
            // Transitions are read after all states of the layer, so one may lead to a state
            // listed further down.
            for (const auto& tj : lj.value("transitions", nlohmann::json::array())) {
                AnimatorTransition t;
                if (!r.Transition(tj, layer, false, t)) return nullptr;
                layer.transitions.push_back(std::move(t));
            }
            for (const auto& tj : lj.value("anyStateTransitions", nlohmann::json::array())) {
                AnimatorTransition t;
                if (!r.Transition(tj, layer, true, t)) return nullptr;
                layer.anyStateTransitions.push_back(std::move(t));
            }
            c->layers.push_back(std::move(layer));
        }
    } catch (const std::exception& e) {
        error = std::string("bad animator controller: ") + e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, std::string& error) {
    auto doc = ParseJson(text);
    // ParseJson reports bad syntax through a discarded value, which must be caught before FromJson
    // would describe it as a non-object.
    if (doc.is_discarded()) {
        error = "an animator controller is not valid JSON";
        return nullptr;
    }
    return FromJson(doc, error);
}

} // namespace platform
