#pragma once
// The row templates of the home list: a content cover, a collection cover and a divider. Each is
// a rectangle whose height is the row's. A template not set in the scene may be named as one of
// the app's templates instead, made once (inactive) under the list.
#include "platform/core/Types.h"

#include <string>

struct ListItemTemplates {
    platform::Handle<platform::Object> ItemTemplate;
    platform::Handle<platform::Object> CollectionTemplate;
    platform::Handle<platform::Object> DividerTemplate;
    std::string ItemPrefab, CollectionPrefab, DividerPrefab;

    static void Describe(platform::TypeBuilder<ListItemTemplates>& t) {
        t.Field("ItemTemplate", &ListItemTemplates::ItemTemplate)
            .Field("CollectionTemplate", &ListItemTemplates::CollectionTemplate)
            .Field("DividerTemplate", &ListItemTemplates::DividerTemplate)
            .Field("ItemPrefab", &ListItemTemplates::ItemPrefab)
            .Field("CollectionPrefab", &ListItemTemplates::CollectionPrefab)
            .Field("DividerPrefab", &ListItemTemplates::DividerPrefab);
    }
};
