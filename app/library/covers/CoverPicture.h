#pragma once
// Cover pictures as the home list shows them: a copy of the downloaded picture with its corners
// cut round (the cached picture itself stays as it came, other screens share it).
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AsyncOperation;
class Texture;
} // namespace platform

namespace CoverPicture {
// radius is a fraction of the picture's shorter side; no picture gives none. With the picture's URL
// the copy is kept by URL, so a row bound again to it later (even after the fetch-and-cache
// service let its texture go) gets the same copy without a decode, a copy or a new texture.
std::shared_ptr<platform::Texture> Rounded(const std::shared_ptr<platform::Texture>& source, float radius,
                                           const std::string& url = "");
// The same, with the copy made on the loading worker: copying a big picture's pixels costs the
// main thread a millisecond. done runs on the main thread (at once for a kept copy) with the copy,
// or none for no picture; the operation is done once it has. A caller in a runtime without the
// I/O facility runs AssetWorker::Await(operation) to have it delivered.
std::shared_ptr<platform::AsyncOperation> RoundedAsync(const std::shared_ptr<platform::Texture>& source, float radius,
                                                       const std::string& url,
                                                       std::function<void(std::shared_ptr<platform::Texture>)> done);
// The copy kept for a URL and radius, or none.
std::shared_ptr<platform::Texture> Kept(const std::string& url, float radius);
// Lets every kept copy go (a new run in tests, as a new process starts with none).
void Forget();
} // namespace CoverPicture
