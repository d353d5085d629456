#pragma once
// A set of ids that keeps the order in which ids were first added, stored as one text with the ids
// joined by ",".
#include <string>
#include <vector>

class IdSet {
public:
    // Splits at "," and drops empty parts (stray commas) and repeats.
    static IdSet Parse(const std::string& text);
    std::string Join() const;

    // False when the id was already there.
    bool Add(const std::string& id);
    bool Contains(const std::string& id) const;
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    const std::vector<std::string>& Items() const { return ids_; }
    auto begin() const { return ids_.begin(); }
    auto end() const { return ids_.end(); }
    bool operator==(const IdSet& other) const = default;

private:
    std::vector<std::string> ids_;
};
