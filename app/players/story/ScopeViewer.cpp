/*
 * Draws the sound being played as two line traces on a panel. RegisterScopeDrawing adds a source
 * of drawables to the render system; for each active scope it hands over a callback that ends in
 * Draw. Draw refreshes the sample buffers, has Layout turn them into shapes in local coordinates,
 * and projects those to pixels. Start must have run first, since Draw does nothing until the
 * material exists.
 */
#include "app/players/story/ScopeViewer.h"

#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Velmoro::Tools::AudioTextSyncer {

namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak == 0 ? 1.0f : peak;
}

// With 409 drawn samples, sample 0 lies at x -0.5 and sample 408 at about 0.498. The peak maps to
// 0.5 or -0.5, so the trace stays inside the panel. Fewer than two samples give no segment.
void AddTrace(const std::vector<float>& samples, std::vector<ScopeViewer::Segment>& out) {
    const float peak = Peak(samples);
    const int n = std::min<int>(ScopeViewer::DrawnSamples, static_cast<int>(samples.size()));
    auto at = [&](int i) {
        return platform::Vector2(static_cast<float>(i) / ScopeViewer::DrawnSamples - 0.5f, samples[i] * 0.5f / peak);
    };
    for (int i = 0; i + 1 < n; ++i) out.push_back({at(i), at(i + 1)});
}

} // namespace

ScopeViewer::Picture ScopeViewer::Layout(const std::vector<float>& left, const std::vector<float>& right) {
    Picture picture{{{-0.525f, 0.55f}, {0.525f, -0.55f}, platform::Color::White()},
                    {{-0.5f, 0.5f}, {0.5f, -0.5f}, platform::Color::Black()},
                    {}};
    AddTrace(left, picture.traces);
    AddTrace(right, picture.traces);
    return picture;
}

void ScopeViewer::Start() {
    // The material doubles as the started mark, so a second call keeps the buffers and their
    // contents.
    if (material_) return;
    samples_[0].assign(SampleCount, 0.0f);
    samples_[1].assign(SampleCount, 0.0f);
    // The 2D renderer fills and strokes flat colours, blended, with neither culling nor depth.
    material_ = std::make_shared<platform::Material>();
    material_->color = platform::Color::White();
}

void ScopeViewer::Draw(platform::RenderSystem& system, const platform::Camera& camera) {
    if (!material_) return;
    if (auto* audio = platform::AudioSystem::Current()) {
        std::vector<float> latest;
        for (int channel = 0; channel < 2; ++channel) {
            audio->GetOutputData(latest, channel);
            std::vector<float>& buffer = samples_[channel];
            // Clearing first leaves silence in the tail when fewer samples arrive than the buffer
            // holds. Without an audio system the previous samples are drawn again.
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            std::copy_n(latest.begin(), std::min<size_t>(latest.size(), buffer.size()), buffer.begin());
        }
    }
    const Picture picture = Layout(samples_[0], samples_[1]);
    const float targetHeight = static_cast<float>(system.TargetHeight());
    auto toPixels = [&](platform::Vector2 local) {
        const platform::Vector3 screen = camera.WorldToScreenPoint(transform().TransformPoint({local.x, local.y, 0}));
        // Screen points count y upwards, the target downwards: at height 1080, y 1000 becomes 80.
        return platform::Vector2(screen.x, targetHeight - screen.y);
    };
    for (const Panel* panel : {&picture.rim, &picture.panel}) {
        const platform::Vector2 a = toPixels(panel->topLeft), b = toPixels(panel->bottomRight);
        // A mirrored object swaps its corners; the minimum and the absolute size still give a
        // proper rectangle.
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        system.FillRect(platform::Rect(x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)), panel->color);
    }
    for (const Segment& s : picture.traces) system.DrawLine(toPixels(s.from), toPixels(s.to), material_->color);
}

void RegisterScopeDrawing() {
    // Order 1: after the particles' source; the sort places scopes among the sprites by depth.
    platform::RenderSystem::RegisterWorldDrawables(1, [](std::vector<platform::WorldDrawable>& out) {
        if (!platform::LiveCount<ScopeViewer>::Any()) return;
        for (ScopeViewer* scope : platform::FindObjectsOfType<ScopeViewer>()) {
            if (!scope->isActiveAndEnabled()) continue;
            // The callback runs after this list is built, so it holds a handle and skips a scope
            // destroyed meanwhile.
            platform::Handle<ScopeViewer> h(scope);
            out.push_back({0,
                           0,
                           scope->transform().position().z,
                           0,
                           [h](platform::RenderSystem& system, const platform::Camera& camera) {
                               if (ScopeViewer* s = h.Get()) s->Draw(system, camera);
                           },
                           {}});
        }
    });
}

} // namespace Velmoro::Tools::AudioTextSyncer
