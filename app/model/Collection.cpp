#include "app/model/Collection.h"

#include "app/model/CatalogueHooks.h"
#include "app/model/ContentServer.h"
#include "app/model/InterfaceLanguage.h"

#include <algorithm>
#include <unordered_map>

namespace Velmoro::Engine::Ver_2 {

bool Collection::ShouldBeEnglish() const {
    switch (CatalogueHooks::ContentLanguage()) {
    case Language::English: return true;
    case Language::All: return CurrentInterfaceLanguage() == InterfaceLanguage::English;
    case Language::Arabic: break;
    }
    return false;
}

std::string Collection::VOAudioURL() const {
    return ContentServer::CollectionsVOCloud() + ID_string() + (ShouldBeEnglish() ? "E" : "") + ".mp3";
}

std::string Collection::CoverURL() const {
    return ContentServer::CollectionsImagesCloud() + ID_string() + (ShouldBeEnglish() ? "E" : "") + ".png";
}

bool Collection::IsIncluded(const Content& content) const {
    return std::find(ContentIDs.begin(), ContentIDs.end(), content.ID) != ContentIDs.end();
}

bool Collection::ShowCollection() const {
    CatalogueHooks::SelectionMenuOff();
    return false;
}

bool Collection::ForceSorting(std::vector<ContentPtr>& list) const {
    if (ForceSoring) {
        // Position of each id's first mention; contents the collection does not name come first.
        std::unordered_map<std::int32_t, std::ptrdiff_t> position;
        for (size_t i = 0; i < ContentIDs.size(); ++i) position.emplace(ContentIDs[i], static_cast<std::ptrdiff_t>(i));
        auto positionOf = [&](const ContentPtr& c) -> std::ptrdiff_t {
            if (!c) return -1;
            auto it = position.find(c->ID);
            return it == position.end() ? -1 : it->second;
        };
        std::stable_sort(list.begin(), list.end(),
                         [&](const ContentPtr& a, const ContentPtr& b) { return positionOf(a) < positionOf(b); });
    } else if (!CatalogueHooks::AnyContentCompleted()) {
        // A child who has finished nothing sees the standard order once; from then on, for the
        // rest of the run, the collection keeps its own order.
        list = CatalogueHooks::Sort(list);
        ForceSoring = true;
    }
    return ForceSoring;
}

} // namespace Velmoro::Engine::Ver_2
