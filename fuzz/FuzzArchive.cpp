// A content archive as a server may send it: the bytes are opened as a zip with its manifest, and
// every asset the manifest names is loaded with its type's real loader, directly and
// asynchronously. A broken archive opens as none; a broken asset loads as none.
#include "fuzz/FuzzTypes.h"
#include "platform/core/Runtime.h"
#include "platform/storage/ContentArchive.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string TempPath() {
    static const std::string path = [] {
        char name[] = "/tmp/velmoro-fuzz-archive-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // The types are registered before the runtime that builds them exists.
    static platform::Runtime runtime([] {
        RegisterFuzzedTypes();
        return platform::RuntimeOptions{true, false};
    }());
    const std::string path = TempPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    std::string error;
    auto archive = platform::storage::ContentArchive::Open(path, error);
    if (!archive) return 0;
    for (const auto& record : archive->Records()) {
        archive->Load(record.name, record.type);
        auto op = archive->LoadAsync(record.name, record.type);
        // An asynchronous load always completes.
        if (!platform::storage::AssetWorker::PumpUntilIdle(30) || !op->IsDone()) __builtin_trap();
    }
    archive->Unload();
    return 0;
}
