#pragma once
// What the home list shows now: the catalogue by collections, or a filter's flat result.
#include "platform/core/EnumNames.h"

enum class ListingMode { Velmoro = 0, Favorites = 1, Offline = 2, Trash = 3, Search = 4 };

PLATFORM_ENUM_NAMES(ListingMode, {"Velmoro", ListingMode::Velmoro}, {"Favorites", ListingMode::Favorites},
                    {"Offline", ListingMode::Offline}, {"Trash", ListingMode::Trash}, {"Search", ListingMode::Search})
