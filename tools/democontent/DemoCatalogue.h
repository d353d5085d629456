#pragma once
// The demo library: a catalogue that exercises every rule of the records, built the same way on
// every run (fixed seeds), so screenshots and tests can rely on it.
#include "app/model/CollectionJson.h"
#include "app/model/ContentJson.h"
#include "app/model/TagJson.h"

namespace democontent {

struct DemoCatalogue {
    Velmoro::Engine::Ver_2::ContentJsonHolder contents;
    Velmoro::Engine::Ver_2::ContentJsonHolder devContents; // the debug-mode file: contents plus dev-only ones
    Velmoro::Engine::Ver_2::CollectionJsonHolder collections;
    Velmoro::Engine::Ver_2::CollectionJsonHolder devCollections;
    Velmoro::Engine::Tags::TagsJsonHolder tags;
};

// About 60 contents of every kind and cover size, Arabic and English with twins, dialects, tags and
// pillars; 8 collections with forced and unforced order; 20 tags with and without images, and the
// four reading levels (49-52, without images) that grade the stories.
DemoCatalogue BuildDemoCatalogue();

// The demo contents followed by generated ones up to `count` records in all (ids from 100001 on).
Velmoro::Engine::Ver_2::ContentJsonHolder BuildLargeContents(int count);

} // namespace democontent
