/*
 * Builds the archive with libzip, replacing any file at the path, and throws when a step fails.
 */
#include "tests/storage/ZipFixture.h"

#include <zip.h>

#include <stdexcept>

namespace storage_test {

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries, bool store) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw std::runtime_error("cannot create " + path);
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the bytes with the caller. They are not copied and are read only in
        // zip_close, so the map must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(z, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("cannot add " + name);
        if (store) zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0) throw std::runtime_error("cannot write " + path);
}

} // namespace storage_test
