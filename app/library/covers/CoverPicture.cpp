#include "app/library/covers/CoverPicture.h"

#include "platform/core/AsyncOperation.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>

namespace CoverPicture {

namespace {

platform::Image RoundedPixels(platform::Image image, float radius) {
    const int w = image.width, h = image.height;
    const float r = std::max(1.0f, radius * static_cast<float>(std::min(w, h)));
    // Only the four corner squares change; the rim pixel keeps part of its cover for a smooth edge.
    const int span = std::min(static_cast<int>(std::ceil(r)), std::min(w, h) / 2);
    for (int y = 0; y < span; ++y)
        for (int x = 0; x < span; ++x) {
            const float dx = r - (static_cast<float>(x) + 0.5f), dy = r - (static_cast<float>(y) + 0.5f);
            const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            if (cover >= 1) continue;
            for (auto [px, py] : {std::pair{x, y}, {w - 1 - x, y}, {x, h - 1 - y}, {w - 1 - x, h - 1 - y}}) {
                std::uint8_t* p = image.Pixel(px, py);
                p[3] = static_cast<std::uint8_t>(static_cast<float>(p[3]) * cover);
            }
        }
    return image;
}

// Rows are bound again each time they scroll back into view: the rounded copies of the last
// pictures are kept, by URL when there is one, else with a weak link to their source so a reused
// address is never mistaken for the picture that lived there. Enough are kept for a child
// sweeping the home list back and forth over several screens.
struct Entry {
    std::weak_ptr<platform::Texture> source;
    std::string url;
    float radius;
    std::shared_ptr<platform::Texture> rounded;
};
constexpr size_t kKept = 120;
std::list<Entry>& Store() {
    static std::list<Entry> kept;
    return kept;
}

std::shared_ptr<platform::Texture> FindKept(const std::function<bool(const Entry&)>& matches) {
    std::list<Entry>& kept = Store();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (matches(*it)) {
            kept.splice(kept.begin(), kept, it);
            return it->rounded;
        }
    return nullptr;
}

} // namespace

std::shared_ptr<platform::Texture> Kept(const std::string& url, float radius) {
    if (url.empty()) return nullptr;
    return FindKept([&](const Entry& e) { return e.radius == radius && e.url == url; });
}

void Forget() { Store().clear(); }

namespace {

std::shared_ptr<platform::Texture> FindFor(const std::shared_ptr<platform::Texture>& source, float radius,
                                           const std::string& url) {
    return url.empty() ? FindKept([&](const Entry& e) { return e.radius == radius && e.source.lock() == source; })
                       : Kept(url, radius);
}

std::shared_ptr<platform::Texture> Keep(const std::shared_ptr<platform::Texture>& source, float radius,
                                        const std::string& url, platform::Image pixels) {
    auto rounded = std::make_shared<platform::Texture>(std::move(pixels));
    std::list<Entry>& kept = Store();
    kept.push_front({source, url, radius, rounded});
    if (kept.size() > kKept) kept.pop_back();
    return rounded;
}

bool Usable(const std::shared_ptr<platform::Texture>& source) {
    return source && source->width() > 0 && source->height() > 0;
}

} // namespace

std::shared_ptr<platform::Texture> Rounded(const std::shared_ptr<platform::Texture>& source, float radius,
                                           const std::string& url) {
    if (!Usable(source)) return nullptr;
    if (auto found = FindFor(source, radius, url)) return found;
    return Keep(source, radius, url, RoundedPixels(source->image(), radius));
}

std::shared_ptr<platform::AsyncOperation> RoundedAsync(const std::shared_ptr<platform::Texture>& source, float radius,
                                                       const std::string& url,
                                                       std::function<void(std::shared_ptr<platform::Texture>)> done) {
    auto op = std::make_shared<platform::ManualOperation>();
    auto settle = [op, done = std::move(done)](std::shared_ptr<platform::Texture> rounded) {
        done(std::move(rounded));
        op->Complete();
    };
    if (!Usable(source)) {
        settle(nullptr);
        return op;
    }
    if (auto found = FindFor(source, radius, url)) {
        settle(std::move(found));
        return op;
    }
    // A downloaded picture's pixels never change; the fetch-and-cache service may destroy it
    // meanwhile (it lets go of old pictures), which the locked copy sees as an empty picture.
    platform::storage::AssetWorker::Post([source, radius, url, settle]() -> std::function<void()> {
        auto pixels = std::make_shared<platform::Image>(RoundedPixels(source->CopyImageOffMainThread(), radius));
        return [source, radius, url, settle, pixels] {
            if (pixels->Empty()) return settle(nullptr);
            // Two rows asking for one picture in the same frame share the first copy made.
            auto found = FindFor(source, radius, url);
            settle(found ? found : Keep(source, radius, url, std::move(*pixels)));
        };
    });
    return op;
}

} // namespace CoverPicture
