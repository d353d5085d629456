/*
 * Holds the game's content as nested records: a list of levels, each with its look and its
 * pictures. The Describe functions name the fields to the type system, while the controller reads
 * the records directly and reorders a level's pictures as it sets the level up. Pictures and
 * sounds are shared pointers, so copying a record shares them.
 */
#pragma once
// The shadow-matching levels, read from the archive's "Data" record: each level's background, the
// colours of its frames and its pictures, one of which is meant to be the right answer.
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::DropShadow {

struct DropShadow_GameData_Level_Object {
    std::shared_ptr<platform::Sprite> Image;
    std::shared_ptr<platform::AudioClip> Sound; // the right answer's word
    // False unless set, so a level where no picture sets it counts as having no answer.
    bool isRightAnswer = false;

    static void Describe(platform::TypeBuilder<DropShadow_GameData_Level_Object>& t) {
        t.Field("Image", &DropShadow_GameData_Level_Object::Image)
            .Field("Sound", &DropShadow_GameData_Level_Object::Sound)
            .Field("isRightAnswer", &DropShadow_GameData_Level_Object::isRightAnswer);
    }
};

struct DropShadow_GameData_Level {
    std::shared_ptr<platform::Sprite> Background;
    platform::Color ContainerColor = platform::Color::White();
    platform::Color ContainerBorderColor = platform::Color::White();
    // Paired by index with the controller's pieces after the shuffle; pieces beyond the list's end
    // are hidden.
    std::vector<DropShadow_GameData_Level_Object> Objects;

    // Stops at the first right picture and is false for an empty list; ChangeLevel skips levels
    // that fail it.
    bool HasRightAnswer() const {
        for (const auto& o : Objects)
            if (o.isRightAnswer) return true;
        return false;
    }

    static void Describe(platform::TypeBuilder<DropShadow_GameData_Level>& t) {
        t.Field("Background", &DropShadow_GameData_Level::Background)
            .Field("ContainerColor", &DropShadow_GameData_Level::ContainerColor)
            .Field("ContainerBorderColor", &DropShadow_GameData_Level::ContainerBorderColor)
            .Field("Objects", &DropShadow_GameData_Level::Objects);
    }
};

struct DropShadow_GameData {
    std::vector<DropShadow_GameData_Level> Levels;

    static void Describe(platform::TypeBuilder<DropShadow_GameData>& t) {
        t.Field("Levels", &DropShadow_GameData::Levels);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
