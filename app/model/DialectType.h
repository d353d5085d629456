#pragma once
// The narration dialects of a story. Story pages mark their dialect-specific objects with it and the
// settings keep the default one by name; the catalogue lists a story's dialects with it, so the
// enumeration lives with the catalogue and the dialect marker refers to it.
#include "platform/core/EnumNames.h"

enum class DialectType { Classic = 0, Egypt = 1, Lebanon = 2, UAE = 3, Saudi = 4 };

PLATFORM_ENUM_NAMES(DialectType, {"Classic", DialectType::Classic}, {"Egypt", DialectType::Egypt},
                    {"Lebanon", DialectType::Lebanon}, {"UAE", DialectType::UAE}, {"Saudi", DialectType::Saudi})
