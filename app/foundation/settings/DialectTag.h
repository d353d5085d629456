#pragma once
// Marks an object of a story page as belonging to one narration dialect, and keeps the parent's
// default dialect: stored by name, read back by exact name, reported to analytics on every choice.
#include "app/model/DialectType.h"
#include "platform/core/Types.h"

#include <string>

class DialectTag : public platform::Component {
public:
    using DialectType = ::DialectType;

    static constexpr const char* DEFAULT_DIALECT_KEY = "default::dialect:key";

    DialectType Dialect = DialectType::Classic;

    // The stored default; Classic unless the stored text is exactly another dialect's name.
    static DialectType DefaultDialect();
    // Reports "default_dialect_update" (new and previous name) and then stores the new one. The
    // report goes out also when the dialect does not change.
    static void SetDefaultDialect(DialectType dialect);
    // The dialect a stored text names: "Egypt", "Lebanon", "UAE" and "Saudi" exactly; else Classic.
    static DialectType ParseDialect(const std::string& text);

    static void Describe(platform::TypeBuilder<DialectTag>& type) { type.Field("Dialect", &DialectTag::Dialect); }
};
