#pragma once
// Sprite renderers draw a sprite at their object's transform. Draw order: sorting layer, then
// order in layer, then nearer z (larger z is farther), then the order they were enabled in.
#include "platform/core/Handle.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Named sorting layers in draw order. The setting "sortingLayers" (a list of names) defines them;
// "Default" is always there. An unknown name sorts as "Default" with a warning.
class SortingLayers {
public:
    static int ValueOf(const std::string& name);
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    int SortingLayerValue() const { return SortingLayers::ValueOf(sortingLayerName); }

    // The shared material (none: the default shader).
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        sharedMaterial_ = std::move(m);
        ownMaterial_ = false;
    }
    // The renderer's own copy, made on first access.
    Material& material();
    // What it draws, in world space (an empty rectangle when it draws nothing).
    virtual Rect bounds() const = 0;

    static void Describe(TypeBuilder<Renderer>& t);

protected:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownMaterial_ = false;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    // Stored as given (channels above 1 allowed); clamped only when drawn.
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    Rect bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled sprite renderer, in draw order, but those a sprite layer draws for.
    static std::vector<SpriteRenderer*> InDrawOrder();
    // Whether a sprite layer (SpriteLayer.h) draws this renderer's sprite as part of its picture.
    bool InLayer() const { return drawnBy_.Get() != nullptr; }
    static void Describe(TypeBuilder<SpriteRenderer>& t);

    long enableSequence() const { return sequence_; }

private:
    friend class SpriteLayer;
    long sequence_ = 0;
    Handle<Component> drawnBy_;
};

} // namespace platform
