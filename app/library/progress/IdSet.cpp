/*
 * Converts between an ordered id set and its comma-joined text. Both Parse and callers insert
 * through Add, which refuses empty, repeated and comma-holding ids, so the text from Join parses
 * back to an equal set.
 */
#include "app/library/progress/IdSet.h"

#include <algorithm>

IdSet IdSet::Parse(const std::string& text) {
    IdSet set;
    std::size_t start = 0;
    // "7,,9,7" yields 7 and 9: the empty part is skipped here and Add refuses the second 7.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) set.Add(text.substr(start, comma - start));
        start = comma + 1;
    }
    return set;
}

std::string IdSet::Join() const {
    std::string out;
    for (const auto& id : ids_) {
        if (!out.empty()) out += ",";
        out += id;
    }
    return out;
}

bool IdSet::Add(const std::string& id) {
    // An id with a comma could not be read back as itself.
    if (id.empty() || id.find(',') != std::string::npos || Contains(id)) return false;
    ids_.push_back(id);
    return true;
}

bool IdSet::Contains(const std::string& id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
