#pragma once
// The filters that keep contents by a plain rule: all of them, the home-listed ones, and the
// "available" button's, which keeps all of them without collection covers.
#include "app/model/Content.h"
#include "app/model/IFilter.h"

namespace Velmoro::Engine::Filter {

class FilterNull : public IFilter {
public:
    bool IsIncluded(const Velmoro::Engine::Ver_2::Content&) const override { return true; }
    bool ShowCollection() const override { return true; }
    bool ForceSorting(std::vector<ContentPtr>&) const override { return false; }
};

class FilterHomeListing : public IFilter {
public:
    bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const override { return content.IsHomeListing; }
    bool ShowCollection() const override { return true; }
    bool ForceSorting(std::vector<ContentPtr>&) const override { return false; }
};

class FilterAvailable : public IFilter {
public:
    bool IsIncluded(const Velmoro::Engine::Ver_2::Content&) const override { return true; }
    bool ShowCollection() const override { return false; }
    bool ForceSorting(std::vector<ContentPtr>&) const override { return false; }
};

} // namespace Velmoro::Engine::Filter
