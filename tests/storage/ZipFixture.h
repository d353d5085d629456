#pragma once
// Builds small zip files for archive tests.
#include <map>
#include <string>

namespace storage_test {

// Writes a zip holding the given entries (path -> bytes). Stored uncompressed when store is set, so
// that a test can find an entry's bytes in the file and damage them.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries, bool store = false);

} // namespace storage_test
