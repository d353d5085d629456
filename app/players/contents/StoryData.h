#pragma once
// The story's data asset in its archive: the page templates in reading order and the story's
// display settings. Read from the archive's "StoryData" record through the type registry, so the
// archive can only name fields this record declares.
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::storage {
class ContentArchive;
}

namespace Velmoro::Engine::Contents::Story {

struct StoryData {
    struct Page {
        std::string TemplateName;
        bool hasClose = true;
        // Layout hints of the asset format; the player does not read them.
        platform::Vector2 CloseOffset{};
        platform::Vector2 PrevOffset{};
        platform::Vector2 NextOffset{};

        static void Describe(platform::TypeBuilder<Page>& t) {
            t.Field("TemplateName", &Page::TemplateName)
                .Field("hasClose", &Page::hasClose)
                .Field("CloseOffset", &Page::CloseOffset)
                .Field("PrevOffset", &Page::PrevOffset)
                .Field("NextOffset", &Page::NextOffset);
        }
    };

    std::vector<Page> Data;
    float CameraSize = 5;
    bool HasMute = true;
    bool HasAutoMode = true;
    bool HasReplayFrame = true;
    int StoryWidth = 2730;
    std::shared_ptr<platform::Prefab> MainTemplate; // optional

    // The archive's "StoryData" record, its references resolved inside that archive only. None when
    // the record is absent or does not read (the error is logged).
    static std::shared_ptr<StoryData> Load(platform::storage::ContentArchive& archive);

    static void Describe(platform::TypeBuilder<StoryData>& t) {
        t.Field("Data", &StoryData::Data)
            .Field("CameraSize", &StoryData::CameraSize)
            .Field("HasMute", &StoryData::HasMute)
            .Field("HasAutoMode", &StoryData::HasAutoMode)
            .Field("HasReplayFrame", &StoryData::HasReplayFrame)
            .Field("StoryWidth", &StoryData::StoryWidth)
            .Field("MainTemplate", &StoryData::MainTemplate);
    }
};

} // namespace Velmoro::Engine::Contents::Story
