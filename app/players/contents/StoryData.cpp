/*
 * Reads the story's settings and page list through the shared record reader, under a fixed record
 * name.
 */
#include "app/players/contents/StoryData.h"

#include "app/players/contents/ArchiveRecord.h"

namespace Velmoro::Engine::Contents::Story {

std::shared_ptr<StoryData> StoryData::Load(platform::storage::ContentArchive& archive) {
    return LoadArchiveRecord<StoryData>(archive, "StoryData");
}

} // namespace Velmoro::Engine::Contents::Story
