/*
 * Keeps the list of enabled cameras and converts between world, screen and viewport coordinates
 * for an orthographic view. The conversions build on pixelRect and PixelsPerUnit, which are
 * computed on each call, so a resized target or changed size counts immediately. They use the
 * camera's position but not its rotation.
 */
#include "platform/render/Camera.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace platform {
namespace {
// Holds raw pointers in the order of enabling, so OnDisable has to remove the camera before it
// goes away.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("rect", &Camera::rect);
}

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && !c->IsDestroyed()) out.push_back(c);
    return out;
}

// The first enabled camera tagged MainCamera wins; failing that, the first enabled one. Null when
// there is none.
Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->object().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

void Camera::SetOrthographicSize(float size) {
    if (size <= 0) {
        Log::Warning("Camera " + name() + ": orthographic size " + std::to_string(size) + " clamped to 0.01");
        size = 0.01f;
    }
    orthographicSize = size;
}

// The size comes from the target texture, else the render system, else the screen. rect holds
// fractions of it: (0.5, 0, 0.5, 1) on 800 by 600 gives (400, 0, 400, 600).
Rect Camera::pixelRect() const {
    float w, h;
    if (targetTexture) {
        w = static_cast<float>(targetTexture->width());
        h = static_cast<float>(targetTexture->height());
    } else if (RenderSystem* rs = RenderSystem::Current()) {
        w = static_cast<float>(rs->Width());
        h = static_cast<float>(rs->Height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }
float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty view reports 1 rather than dividing by zero.
    return r.height > 0 ? r.width / r.height : 1;
}

float Camera::PixelsPerUnit() const {
    // The field is public and can bypass SetOrthographicSize, so the lower bound is applied here
    // too. The size is half the visible height: 600 pixels at size 5 give 60 pixels per unit.
    float size = orthographicSize > 0 ? orthographicSize : 0.01f;
    return pixelRect().height / (2 * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect r = pixelRect();
    Vector3 cam = transform().position();
    float ppu = PixelsPerUnit();
    // With that view 800 wide and the camera at (0, 0), world point (1, 2) lands on (460, 420).
    return {r.x + r.width / 2 + (world.x - cam.x) * ppu, r.y + r.height / 2 + (world.y - cam.y) * ppu, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = pixelRect();
    Vector3 cam = transform().position();
    float ppu = PixelsPerUnit();
    // Inverse of WorldToScreenPoint; screen.z is an offset from the camera's z.
    return {cam.x + (screen.x - r.x - r.width / 2) / ppu, cam.y + (screen.y - r.y - r.height / 2) / ppu,
            cam.z + screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Rect Camera::WorldView() const {
    Vector3 a = ScreenToWorldPoint({pixelRect().x, pixelRect().y, 0});
    Vector3 b = ScreenToWorldPoint({pixelRect().xMax(), pixelRect().yMax(), 0});
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

int Camera::AddAfterRender(std::function<void(Camera&)> callback) {
    // The counter only goes up, so an id is not reused after removal.
    afterRender_.push_back({++nextCallback_, std::move(callback)});
    return nextCallback_;
}

void Camera::RemoveAfterRender(int id) {
    std::erase_if(afterRender_, [id](const auto& p) { return p.first == id; });
}

void Camera::RunAfterRender() {
    // Runs a copy, so callbacks may add or remove others. Such changes take effect from the next
    // run.
    auto callbacks = afterRender_;
    for (auto& [id, fn] : callbacks) fn(*this);
}

} // namespace platform
