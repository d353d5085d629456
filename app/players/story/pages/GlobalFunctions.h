#pragma once
// A page's few shared routines, called by its animations and buttons: the guessing game's picture
// draw, the grey-scale switch, hiding a note, resetting eyes and growing flowers. The guessing
// game's state lives for the whole run.
#include "platform/core/Types.h"
#include "platform/render/Material.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GlobalFunctions : public platform::Component {
public:
    // What the grey-scale switch puts on the tagged sprites.
    std::shared_ptr<platform::Material> test;

    // The picture the guessing game asks for (none between games), and those asked in this game.
    static inline std::optional<std::string> Page9RequestedImage;
    static inline std::vector<int> shownImages;

    void SwitchToGreyScaleAll();
    void showImage() { DrawPicture(); }
    void hideNote();
    void resetEyes();
    void GrowFlower();

    // The picture draw: once all four pictures have been asked, the ant lowers its sign and the
    // game is over; else one not yet asked is drawn, and its bubble rises.
    static void DrawPicture();

    static void Describe(platform::TypeBuilder<GlobalFunctions>& t) {
        t.Field("test", &GlobalFunctions::test)
            .Method("SwitchToGreyScaleAll", &GlobalFunctions::SwitchToGreyScaleAll)
            .Method("showImage", &GlobalFunctions::showImage)
            .Method("hideNote", &GlobalFunctions::hideNote)
            .Method("resetEyes", &GlobalFunctions::resetEyes)
            .Method("GrowFlower", &GlobalFunctions::GrowFlower);
    }
};
