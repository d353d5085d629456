#include "app/model/TagJson.h"

namespace Velmoro::Engine::Tags {

Tag TagJson::Convert(const TagJson& record) {
    Tag t(record.ID);
    t.Title = record.Title;
    t.HasImage = record.HasImage;
    t.BGColor = record.BGColor.value_or(platform::Color(0, 0, 0, 0));
    return t;
}

TagJson TagJson::Convert(const Tag& tag) {
    TagJson r;
    r.ID = tag.ID;
    r.Title = tag.Title;
    r.BGColor = tag.BGColor;
    r.HasImage = tag.HasImage;
    return r;
}

} // namespace Velmoro::Engine::Tags
