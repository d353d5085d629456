// The catalogue reader on whatever a content server may answer: the first byte picks the file
// (contents, collections, tags), the rest is its text. Each read either succeeds or says why.
#include "app/model/CatalogueReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace Velmoro::Engine::Ver_2;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    switch (data[0] % 3) {
    case 0: {
        std::vector<ContentPtr> contents;
        ContentURLBases bases;
        CatalogueReader::ReadContents(text, bases, contents, &error);
        break;
    }
    case 1: {
        std::vector<CollectionPtr> collections;
        CatalogueReader::ReadCollections(text, collections, &error);
        break;
    }
    default: {
        std::vector<Velmoro::Engine::Tags::TagPtr> tags;
        CatalogueReader::ReadTags(text, tags, &error);
        break;
    }
    }
    return 0;
}
