/*
 * Parses catalogue JSON with simdjson into records and, for the plain Read functions, converts
 * those into the app's objects. ReadList walks the file and passes each record object to a
 * callback; ReadRecord matches its keys to a field table, and the type of the matched member picks
 * the ReadValue overload. Errors travel as exceptions up to ReadList, which turns them into a
 * false result and a message. The public functions fill a local list first, so the caller's output
 * changes only when the whole file was read.
 */
#include "app/model/CatalogueReader.h"

#include "app/model/CatalogueFormatError.h"
#include "app/model/JsonColorConverter.h"

#include <simdjson.h>

#include <charconv>
#include <limits>
#include <type_traits>

namespace Velmoro::Engine::Ver_2 {
namespace {

namespace dom = simdjson::dom;
using Velmoro::Engine::Tags::JsonColorConverter;
using Velmoro::Engine::Tags::TagJson;
using Type = dom::element_type;

// Does not return, which lets callers end on it without a return value. ReadList puts the record's
// index in front, giving a message such as: record 2: "key": not a whole number.
[[noreturn]] void Fail(std::string_view key, std::string_view why) {
    throw CatalogueFormatError("\"" + std::string(key) + "\": " + std::string(why));
}

// Reads 64 bits first and then checks the range, so 3000000000 fails instead of wrapping to a
// negative number. A value written as 5.0 is a double to simdjson and fails too.
std::int32_t ReadInt(dom::element v, std::string_view key) {
    std::int64_t n = 0;
    if (v.get_int64().get(n)) Fail(key, "not a whole number");
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        Fail(key, "number out of range");
    return static_cast<std::int32_t>(n);
}

// Takes just the JSON literals true and false; 0, 1 and "true" fail.
bool ReadBool(dom::element v, std::string_view key) {
    bool b = false;
    if (v.get_bool().get(b)) Fail(key, "not a boolean");
    return b;
}

// Texts; a number is taken by its decimal form, null is none.
std::string ReadText(dom::element v, std::string_view key) {
    // The switch has already settled the type, which is what value_unsafe requires, as it skips
    // the error check. The text is copied because the view points into the parser's own memory,
    // which the next parse reuses.
    switch (v.type()) {
    case Type::STRING: return std::string(std::string_view(v.get_string().value_unsafe()));
    case Type::NULL_VALUE: return {};
    case Type::INT64: return std::to_string(v.get_int64().value_unsafe());
    case Type::UINT64: return std::to_string(v.get_uint64().value_unsafe());
    case Type::DOUBLE: {
        char buffer[32];
        // Writes the shortest form that reads back as the same double, so 1.50 becomes "1.5"; 32
        // characters are enough for any double in this form.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.get_double().value_unsafe());
        if (ec != std::errc()) Fail(key, "not a text");
        return std::string(buffer, end);
    }
    default: Fail(key, "not a text");
    }
}

bool IsWholeNumberText(std::string_view s) {
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    // Ten digits hold every 32-bit number and keep std::stoll in ReadEnum from overflowing. A lone
    // sign has no digits left here and is refused.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Searches the enumeration's name table instead of casting, so a number without a named value
// fails rather than becoming an unnamed one.
template <typename E> E EnumFromNumber(std::int64_t n, std::string_view key) {
    for (const auto& [name, value] : platform::EnumNames<E>::Table())
        if (static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)) == n) return value;
    Fail(key, "no such value " + std::to_string(n));
}

// An enumeration by its value name, or by its number (also written as a text).
template <typename E> E ReadEnum(dom::element v, std::string_view key) {
    if (v.type() == Type::STRING) {
        const std::string_view name = v.get_string().value_unsafe();
        // The name is tried before the number: "3" matches no value name, passes IsWholeNumberText
        // and is looked up as 3.
        if (auto e = platform::EnumFromName<E>(name)) return *e;
        if (IsWholeNumberText(name)) return EnumFromNumber<E>(std::stoll(std::string(name)), key);
        Fail(key, "no such value \"" + std::string(name) + "\"");
    }
    std::int64_t n = 0;
    if (v.get_int64().get(n)) Fail(key, "not a value");
    return EnumFromNumber<E>(n, key);
}

// Keeps null and empty apart: null gives no vector, [] gives an empty one. A null element inside
// the array is not skipped; ReadInt and ReadEnum fail on it, and with it the whole file.
template <typename T, typename ReadOne>
std::optional<std::vector<T>> ReadArray(dom::element v, std::string_view key, ReadOne readOne) {
    if (v.type() == Type::NULL_VALUE) return std::nullopt;
    dom::array array;
    if (v.get_array().get(array)) Fail(key, "not an array");
    std::vector<T> out;
    out.reserve(array.size());
    for (dom::element element : array) out.push_back(readOne(element, key));
    return out;
}

std::optional<std::vector<std::int32_t>> ReadIntArray(dom::element v, std::string_view key) {
    return ReadArray<std::int32_t>(v, key, ReadInt);
}

template <typename E> std::optional<std::vector<E>> ReadEnumArray(dom::element v, std::string_view key) {
    return ReadArray<E>(v, key, ReadEnum<E>);
}

bool IsNull(dom::element v) { return v.type() == Type::NULL_VALUE; }

// One value into a record's member, by the member's type. Absent and null keys keep the record's
// defaults; a null text is empty, and a null optional (a required key, say) counts as absent.
void ReadValue(dom::element v, std::string_view key, std::int32_t& out) {
    if (!IsNull(v)) out = ReadInt(v, key);
}
void ReadValue(dom::element v, std::string_view key, bool& out) {
    if (!IsNull(v)) out = ReadBool(v, key);
}
// Unlike the number and boolean overloads, this one overwrites the default on null, with an empty
// text.
void ReadValue(dom::element v, std::string_view key, std::string& out) { out = ReadText(v, key); }
void ReadValue(dom::element v, std::string_view key, std::optional<std::string>& out) {
    if (IsNull(v)) out.reset();
    else out = ReadText(v, key);
}
void ReadValue(dom::element v, std::string_view key, std::optional<std::vector<std::int32_t>>& out) {
    out = ReadIntArray(v, key);
}
// The constraint keeps this overload to enumerations. A record member of a type that no overload
// covers does not compile, so a new kind of field needs its own ReadValue.
template <typename E>
requires std::is_enum_v<E>
void ReadValue(dom::element v, std::string_view key, E& out) {
    if (!IsNull(v)) out = ReadEnum<E>(v, key);
}
template <typename E>
requires std::is_enum_v<E>
void ReadValue(dom::element v, std::string_view key, std::optional<std::vector<E>>& out) {
    out = ReadEnumArray<E>(v, key);
}
// A colour is a text; null or any other token is no colour.
void ReadValue(dom::element v, std::string_view, std::optional<platform::Color>& out) {
    std::optional<std::string_view> token;
    if (v.type() == Type::STRING) token = v.get_string().value_unsafe();
    out = JsonColorConverter::ReadJson(token);
}

// A record from its object by the record's description; any other key is not ours and is skipped.
template <typename Record, typename Fields> Record ReadRecord(dom::object object, const Fields& fields) {
    // Starts from the record's defaults, which stay for absent keys. If a key is repeated, the
    // later value overwrites the earlier one, though a later null leaves a number, boolean or
    // enumeration as it was.
    Record r;
    for (auto member : object) {
        // Named copies: a lambda may not capture structured bindings under every compiler.
        const std::string_view key = member.key;
        const dom::element v = member.value;
        // field.record is a pointer to member, so its type selects the ReadValue overload at
        // compile time.
        RecordFields::ForKey(key, fields, [&](const auto& field) { ReadValue(v, key, r.*field.record); });
    }
    return r;
}

ContentJson ReadContentRecord(dom::object object) { return ReadRecord<ContentJson>(object, ContentFields); }
CollectionJson ReadCollectionRecord(dom::object object) { return ReadRecord<CollectionJson>(object, CollectionFields); }
TagJson ReadTagRecord(dom::object object) { return ReadRecord<TagJson>(object, Velmoro::Engine::Tags::TagFields); }

// Walks the file's "list", handing each record object to onRecord. onReset starts the list again
// (of a repeated "list" key the later one counts).
template <typename OnRecord, typename OnReset>
bool ReadList(std::string_view text, OnRecord onRecord, OnReset onReset, std::string* error) {
    // One parser per thread keeps its buffers between files; each worker parses one file.
    thread_local dom::parser parser;
    try {
        dom::element root;
        // The last argument lets simdjson copy the text into a buffer with the padding it needs,
        // which a string_view does not promise. The parsed elements live in the parser until its
        // next parse on this thread, so callbacks must copy what they keep and must not call
        // ReadList themselves.
        if (auto failure = parser.parse(text.data(), text.size(), true).get(root))
            throw CatalogueFormatError(simdjson::error_message(failure));
        // A null root counts as a file with no records, and so does an object without a "list"
        // key; both succeed with an empty result.
        if (root.type() == Type::NULL_VALUE) return true;
        dom::object object;
        if (root.get_object().get(object)) throw CatalogueFormatError("the root is not an object");
        for (auto [key, list] : object) {
            if (key != "list") continue;
            // Runs before the null test, so a later "list": null also empties what an earlier list
            // gave.
            onReset();
            if (list.type() == Type::NULL_VALUE) continue;
            dom::array records;
            if (list.get_array().get(records)) throw CatalogueFormatError("\"list\" is not an array");
            size_t index = 0;
            for (dom::element record : records) {
                // The inner try adds the index, counted from 0, and throws again; the first bad
                // record thus ends the reading.
                try {
                    dom::object fields;
                    if (record.get_object().get(fields)) throw CatalogueFormatError("not an object");
                    onRecord(fields);
                } catch (const std::exception& e) {
                    throw CatalogueFormatError("record " + std::to_string(index) + ": " + e.what());
                }
                ++index;
            }
        }
        return true;
    } catch (const std::exception& e) {
        // Our errors and a version that does not parse both fail the whole file.
        if (error) *error = e.what();
        return false;
    }
}

} // namespace

// Conversion runs inside the record callback, so an exception thrown by it also gets the record's
// index and fails the file.
bool CatalogueReader::ReadContents(std::string_view text, const ContentURLBases& bases, std::vector<ContentPtr>& out,
                                   std::string* error) {
    std::vector<ContentPtr> list;
    const bool ok = ReadList(
        text, [&](dom::object o) { list.push_back(ContentJson::ConvertShared(ReadContentRecord(o), bases)); },
        [&] { list.clear(); }, error);
    // Replaces the caller's earlier contents instead of appending to them; after a failure they
    // are still there.
    if (ok) out = std::move(list);
    return ok;
}

bool CatalogueReader::ReadCollections(std::string_view text, std::vector<CollectionPtr>& out, std::string* error) {
    std::vector<CollectionPtr> list;
    const bool ok = ReadList(
        text,
        [&](dom::object o) {
            // The object is built as const from the start, so holders of the shared pointer can
            // read it but not change it.
            list.push_back(std::make_shared<const Collection>(CollectionJson::Convert(ReadCollectionRecord(o))));
        },
        [&] { list.clear(); }, error);
    if (ok) out = std::move(list);
    return ok;
}

// Follows the same path as ReadCollections, with the tag's field table and conversion.
bool CatalogueReader::ReadTags(std::string_view text, std::vector<Velmoro::Engine::Tags::TagPtr>& out,
                               std::string* error) {
    std::vector<Velmoro::Engine::Tags::TagPtr> list;
    const bool ok = ReadList(
        text,
        [&](dom::object o) {
            list.push_back(std::make_shared<const Velmoro::Engine::Tags::Tag>(TagJson::Convert(ReadTagRecord(o))));
        },
        [&] { list.clear(); }, error);
    if (ok) out = std::move(list);
    return ok;
}

// Stops at the raw records: Convert is not called, so whatever it checks or derives is not applied
// here, and no URL bases are needed.
bool CatalogueReader::ReadContentHolder(std::string_view text, ContentJsonHolder& out, std::string* error) {
    ContentJsonHolder holder;
    const bool ok = ReadList(
        text, [&](dom::object o) { holder.list.push_back(ReadContentRecord(o)); }, [&] { holder.list.clear(); }, error);
    if (ok) out = std::move(holder);
    return ok;
}

bool CatalogueReader::ReadCollectionHolder(std::string_view text, CollectionJsonHolder& out, std::string* error) {
    CollectionJsonHolder holder;
    const bool ok = ReadList(
        text, [&](dom::object o) { holder.list.push_back(ReadCollectionRecord(o)); }, [&] { holder.list.clear(); },
        error);
    // The holder is moved as a whole, so on success its other members, if it has them, are
    // replaced as well.
    if (ok) out = std::move(holder);
    return ok;
}

bool CatalogueReader::ReadTagsHolder(std::string_view text, Velmoro::Engine::Tags::TagsJsonHolder& out,
                                     std::string* error) {
    Velmoro::Engine::Tags::TagsJsonHolder holder;
    const bool ok = ReadList(
        text, [&](dom::object o) { holder.list.push_back(ReadTagRecord(o)); }, [&] { holder.list.clear(); }, error);
    // As in the other readers, a failed file leaves out as the caller passed it.
    if (ok) out = std::move(holder);
    return ok;
}

} // namespace Velmoro::Engine::Ver_2
