/*
 * Both conversions walk TagFields, so a member listed there travels both ways; the const source is
 * copied from, not emptied.
 */
#include "app/model/TagJson.h"

namespace Velmoro::Engine::Tags {

Tag TagJson::Convert(const TagJson& record) {
    Tag t;
    Velmoro::Engine::Ver_2::RecordFields::ToEntity(record, t, record.ID, TagFields);
    return t;
}

TagJson TagJson::Convert(const Tag& tag) {
    TagJson r;
    Velmoro::Engine::Ver_2::RecordFields::ToRecord(tag, r, TagFields);
    return r;
}

} // namespace Velmoro::Engine::Tags
