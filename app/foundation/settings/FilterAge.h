#pragma once
// The age-group filter of the home list and the parent's default age group. A content without an
// age group counts as All, and All on either side lets the content through.
#include "app/model/IFilter.h"
#include "platform/core/EnumNames.h"

#include <string>
#include <vector>

namespace Velmoro::Engine::Filter {

class FilterAge : public IFilter {
public:
    enum class AgeGroup { All = 0, Toddler = 1, PreSchool = 2, School = 3 };

    static constexpr const char* DEFAULT_AGE_GROUP_KEY = "default::age_group:key";

    explicit FilterAge(AgeGroup group) : group_(group) {}
    AgeGroup Group() const { return group_; }

    bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const override;
    bool ShowCollection() const override { return false; }
    bool ForceSorting(std::vector<ContentPtr>& /*list*/) const override { return false; }

    // The stored default; All unless the stored text is exactly another group's name.
    static AgeGroup DefaultAgeGroup();
    // Reports "default_age_group_update" (new and previous name) and then stores the new one, also
    // when it does not change.
    static void SetDefaultAgeGroup(AgeGroup group);
    // The group a stored text names: "Toddler", "PreSchool" and "School" exactly; else All.
    static AgeGroup ParseAgeGroup(const std::string& text);

private:
    AgeGroup group_;
};

} // namespace Velmoro::Engine::Filter

PLATFORM_ENUM_NAMES(Velmoro::Engine::Filter::FilterAge::AgeGroup,
                    {"All", Velmoro::Engine::Filter::FilterAge::AgeGroup::All},
                    {"Toddler", Velmoro::Engine::Filter::FilterAge::AgeGroup::Toddler},
                    {"PreSchool", Velmoro::Engine::Filter::FilterAge::AgeGroup::PreSchool},
                    {"School", Velmoro::Engine::Filter::FilterAge::AgeGroup::School})
