#pragma once
// Decoding downloaded or stored pictures away from the main thread. The bytes are decoded (PNG or
// JPEG, with the codecs' bounds) on the engine's loading worker, together with whatever else the
// caller wants done to the pixels there (scaling, encoding a copy for the store); the operation
// completes on the main thread in the frame loop, as archive loads do, so the main thread only makes
// the texture. A picture that does not decode is that operation's error, never the frame's.
//
// The caller owns the operation: once its last holder lets it go (a routine stopped because its
// object was destroyed, a screen gone), the worker skips a decode it has not started and the result
// of one it has is dropped.
#include <cstddef> // Image.h uses size_t without including it

#include "platform/core/AsyncOperation.h"
#include "platform/core/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture;

class PictureDecode : public AsyncOperation {
public:
    bool Succeeded() const { return IsDone() && error_.empty(); }
    // Why the picture could not be used ("" while running and on success).
    const std::string& Error() const { return error_; }
    // The decoded picture, taken once (empty unless it succeeded).
    Image TakeImage() { return std::move(image_); }
    // A texture over the decoded picture; none unless it succeeded.
    std::shared_ptr<Texture> TakeTexture();

    // Run on the worker after a successful decode; a false return (with an error) fails the decode.
    using Step = std::function<bool(Image& image, std::string& error)>;

    // Starts decoding bytes on the loading worker. Empty bytes fail at once.
    static std::shared_ptr<PictureDecode> Start(std::vector<std::uint8_t> bytes, Step afterDecode = {});

private:
    void Deliver(Image image, std::string error);
    Image image_;
    std::string error_;
};

} // namespace platform
