/*
 * Converts between file records and Collections through the one CollectionFields table, which
 * serves both directions.
 */
#include "app/model/CollectionJson.h"

namespace Velmoro::Engine::Ver_2 {

namespace {
// One body serves both overloads: a const record is passed on as an lvalue, a moved one as an
// rvalue.
template <typename Record> Collection ConvertRecord(Record&& record) {
    Collection c;
    const std::int32_t id = record.ID;
    RecordFields::ToEntity(std::forward<Record>(record), c, id, CollectionFields);
    return c;
}
} // namespace

Collection CollectionJson::Convert(const CollectionJson& record) { return ConvertRecord(record); }
Collection CollectionJson::Convert(CollectionJson&& record) { return ConvertRecord(std::move(record)); }

CollectionJson CollectionJson::Convert(const Collection& c) {
    CollectionJson r;
    RecordFields::ToRecord(c, r, CollectionFields);
    return r;
}

} // namespace Velmoro::Engine::Ver_2
