#pragma once
// An audio scope for authoring: the latest samples of the final mix, both channels, drawn as white
// traces on a black panel with a white rim, in its own object's local frame (a unit square scaled
// by the object) every time the scene renders. The player itself never places one.
#include "platform/core/LiveCount.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace platform {
class Camera;
class Material;
class RenderSystem;
} // namespace platform

namespace Velmoro::Tools::AudioTextSyncer {

class ScopeViewer : public platform::Component {
public:
    static constexpr int SampleCount = 2048;
    // The traces show the first fifth of the buffer, so single waves stay readable.
    static constexpr int DrawnSamples = SampleCount / 5;

    // A filled rectangle between two local corners.
    struct Panel {
        platform::Vector2 topLeft, bottomRight;
        platform::Color color;
    };
    struct Segment {
        platform::Vector2 from, to;
    };
    // What one render draws, in the local frame, back to front: the rim, the panel, the traces.
    struct Picture {
        Panel rim, panel;
        std::vector<Segment> traces;
    };
    // Each channel scaled by its own peak (1 for silence), so a quiet clip still fills the panel.
    static Picture Layout(const std::vector<float>& left, const std::vector<float>& right);

    void Start() override;
    // Reads the mix's latest samples and draws the scope as the camera sees it.
    void Draw(platform::RenderSystem& system, const platform::Camera& camera);

    const std::vector<float>& Samples(int channel) const { return samples_[channel == 0 ? 0 : 1]; }
    // Made once, at the first start; never saved with the scene (it is no field).
    const std::shared_ptr<platform::Material>& material() const { return material_; }

    static void Describe(platform::TypeBuilder<ScopeViewer>&) {}

private:
    platform::LiveCount<ScopeViewer> live_;
    std::shared_ptr<platform::Material> material_;
    std::vector<float> samples_[2];
};

// Lets the cameras draw every active scope with the scene (the players' registration calls it).
void RegisterScopeDrawing();

} // namespace Velmoro::Tools::AudioTextSyncer
