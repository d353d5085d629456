#include "app/model/CollectionJson.h"

namespace Velmoro::Engine::Ver_2 {

namespace {
template <typename Record> Collection ConvertRecord(Record&& record) {
    Collection c;
    c.Title = std::forward<Record>(record).Title;
    if (record.ContentIDs) c.ContentIDs = *std::forward<Record>(record).ContentIDs;
    c.ForceSoring = record.ForceSort;
    c.IndexToInsert = record.IndexToInsert;
    c.IsNew = record.IsNew;
    c.ID = record.ID;
    c.Category = record.Category;
    return c;
}
} // namespace

Collection CollectionJson::Convert(const CollectionJson& record) { return ConvertRecord(record); }
Collection CollectionJson::Convert(CollectionJson&& record) { return ConvertRecord(std::move(record)); }

CollectionJson CollectionJson::Convert(const Collection& c) {
    CollectionJson r;
    r.ContentIDs = c.ContentIDs;
    r.Title = c.Title;
    r.ForceSort = c.ForceSoring;
    r.IsNew = c.IsNew;
    r.ID = c.ID;
    r.IndexToInsert = c.IndexToInsert;
    r.Category = c.Category;
    return r;
}

} // namespace Velmoro::Engine::Ver_2
