/*
 * Takes picture bytes through the codec and an optional caller's step on the worker, then hands
 * the result to the operation. Start posts a job that fills an image and an error text and returns
 * a second function, which calls Deliver. The jobs hold the operation only weakly, so they never
 * keep it alive by waiting. An empty error text is what marks success.
 */
#include "platform/render/PictureDecode.h"

#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/Codecs.h"

#include <exception>

namespace platform {

struct PictureDecodeJob {
    // Everything a worker may throw (out of memory in a huge picture, a caller's step) ends as the
    // picture's error: a job that escapes would leave its operation waiting for ever.
    static void Run(const std::vector<std::uint8_t>& bytes, const PictureDecode::Step& step, Image& image,
                    std::string& error) {
        try {
            if (!storage::ImageCodec::Decode(bytes, image, error)) {
                // A failure without a text would pass for a success, so one is supplied.
                if (error.empty()) error = "not a picture";
            } else if (step && !step(image, error) && error.empty()) {
                error = "the picture could not be prepared";
            }
        } catch (const std::exception& e) {
            error = std::string("the picture could not be decoded: ") + e.what();
        } catch (...) {
            error = "the picture could not be decoded";
        }
        // Also covers a step that returned true yet set an error, or threw halfway: a half-made
        // image is never delivered.
        if (!error.empty()) image = Image();
    }
};

void PictureDecode::Deliver(Image image, std::string error) {
    // Both results are in place before Complete, so whoever sees the operation done can read them.
    image_ = std::move(image);
    error_ = std::move(error);
    Complete();
}

std::shared_ptr<Texture> PictureDecode::TakeTexture() {
    if (!Succeeded() || image_.Empty()) return nullptr;
    return std::make_shared<Texture>(TakeImage());
}

std::shared_ptr<PictureDecode> PictureDecode::Start(std::vector<std::uint8_t> bytes, Step afterDecode) {
    auto op = std::make_shared<PictureDecode>();
    if (bytes.empty()) {
        // Completes before Start returns, so callers may receive an operation that is already
        // done.
        op->Deliver({}, "the answer is empty");
        return op;
    }
    std::weak_ptr<PictureDecode> weak = op;
    // Held by pointer because std::function needs a copyable callable: copies share the bytes, and
    // the job can empty them.
    auto input = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    storage::AssetWorker::Post([weak, input, step = std::move(afterDecode)]() -> std::function<void()> {
        if (weak.expired()) return nullptr; // nobody waits for it any more
        auto image = std::make_shared<Image>();
        auto error = std::make_shared<std::string>();
        PictureDecodeJob::Run(*input, step, *image, *error);
        // Gives up the encoded bytes now, not when the job itself is destroyed.
        input->clear();
        input->shrink_to_fit();
        return [weak, image, error] {
            // The lock also keeps the operation alive until Deliver returns.
            if (auto op = weak.lock()) op->Deliver(std::move(*image), std::move(*error));
        };
    });
    return op;
}

} // namespace platform
