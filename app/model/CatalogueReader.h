#pragma once
// Reads the three catalogue files into records and entities. Every rule of the records holds:
// enumerations by value name or number, absent keys keep their defaults, unknown keys are ignored,
// and a record that lacks a required key or has a bad "MinEngineVersion" fails the whole file.
// A JSON null root reads as an empty list. Safe to call on any thread; nothing here is shared.
#include "app/model/CollectionJson.h"
#include "app/model/ContentJson.h"
#include "app/model/TagJson.h"

#include <string>
#include <string_view>
#include <vector>

namespace Velmoro::Engine::Ver_2 {

class CatalogueReader {
public:
    // Contents in file order, their URLs derived from the given bases.
    static bool ReadContents(std::string_view text, const ContentURLBases& bases, std::vector<ContentPtr>& out,
                             std::string* error = nullptr);
    static bool ReadCollections(std::string_view text, std::vector<CollectionPtr>& out, std::string* error = nullptr);
    static bool ReadTags(std::string_view text, std::vector<Velmoro::Engine::Tags::TagPtr>& out,
                         std::string* error = nullptr);

    // The records as the files hold them, without conversion.
    static bool ReadContentHolder(std::string_view text, ContentJsonHolder& out, std::string* error = nullptr);
    static bool ReadCollectionHolder(std::string_view text, CollectionJsonHolder& out, std::string* error = nullptr);
    static bool ReadTagsHolder(std::string_view text, Velmoro::Engine::Tags::TagsJsonHolder& out,
                               std::string* error = nullptr);
};

} // namespace Velmoro::Engine::Ver_2
