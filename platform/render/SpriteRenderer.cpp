/*
 * Keeps the enabled sprite renderers in one list and sorts a snapshot of it each time the draw
 * order is asked for. Renderers join and leave that list in OnEnable and OnDisable, and a layer
 * name turns into a number by its place in the shared list of names. Disabling a renderer that a
 * composed layer draws for releases the whole layer, so its other members return to the draw
 * order.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/SpriteLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {
namespace {
// Read from the settings on first use. A value that is no list or does not parse leaves "Default"
// alone; entries that are not strings are skipped. ["Back", "UI"] becomes Default, Back, UI, with
// the values 0, 1 and 2.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n{"Default"};
        try {
            auto j = ParseJson(Settings::GetString("sortingLayers", "[]"));
            if (j.is_array()) {
                n.clear();
                for (auto& v : j)
                    if (v.is_string()) n.push_back(v.get<std::string>());
                if (std::find(n.begin(), n.end(), "Default") == n.end()) n.insert(n.begin(), "Default");
            }
        } catch (const std::exception&) {}
        return n;
    }();
    return names;
}

// Plain pointers that own nothing: OnDisable has to run before a renderer is freed, or InDrawOrder
// would follow a dangling one.
std::vector<SpriteRenderer*>& Enabled() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
long gSequence = 0;
} // namespace

// Warns once per name, since this runs for every renderer at each sort. The call for "Default"
// ends at once because both ways of filling the list make sure it is there.
int SortingLayers::ValueOf(const std::string& name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("Unknown sorting layer '" + name + "', sorted as Default");
    return ValueOf("Default");
}

// Replaces the whole list, so values obtained earlier may no longer hold.
void SortingLayers::Define(const std::vector<std::string>& names) {
    LayerNames() = names;
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        LayerNames().insert(LayerNames().begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("sharedMaterial", &Renderer::sharedMaterial_);
}

// Copying first keeps changes made through the reference from reaching other renderers with the
// same material. From then on sharedMaterial() returns the copy too.
Material& Renderer::material() {
    if (!ownMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Copy() : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *sharedMaterial_;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Inherit<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

// A renderer enabled again gets a higher number and so moves in front of those it ties with.
void SpriteRenderer::OnEnable() {
    sequence_ = ++gSequence;
    Enabled().push_back(this);
}

void SpriteRenderer::OnDisable() {
    std::erase(Enabled(), this);
    // A layer's picture shows this sprite as it was: hidden now, the others draw themselves.
    if (Component* layer = drawnBy_.Get()) static_cast<SpriteLayer*>(layer)->Release();
}

// All four corners are transformed because a turn can make any of them the outermost: a unit
// square turned by 45 degrees has a box about 1.41 wide.
Rect SpriteRenderer::bounds() const {
    if (!sprite || !isActiveAndEnabled()) return Rect();
    Rect local = sprite->localBounds();
    Vector3 corners[4] = {{local.xMin(), local.yMin()},
                          {local.xMin(), local.yMax()},
                          {local.xMax(), local.yMax()},
                          {local.xMax(), local.yMin()}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto& c : corners) {
        Vector3 w = transform().TransformPoint(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The keys are gathered before sorting, so names and transforms are looked up once per renderer
// and not at each comparison. The enable number settles full ties, which std::sort alone would
// leave in no fixed order. Within one layer and order, z 5 is drawn before z 2, but order 1 covers
// order 0 at any z.
std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder() {
    struct Key {
        int layer, order;
        float z;
        long seq;
        SpriteRenderer* r;
    };
    std::vector<Key> keys;
    keys.reserve(Enabled().size());
    for (SpriteRenderer* r : Enabled())
        if (!r->InLayer() && r->isActiveAndEnabled() && !r->IsDestroyed())
            keys.push_back({r->SortingLayerValue(), r->sortingOrder, r->transform().position().z, r->sequence_, r});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // farther first
        return a.seq < b.seq;
    });
    std::vector<SpriteRenderer*> out;
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.r);
    return out;
}

} // namespace platform
