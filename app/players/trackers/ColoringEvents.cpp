/*
 * Subscribes to the controller on its own object at Awake, then turns each application into one
 * count and one sound.
 */
#include "app/players/trackers/ColoringEvents.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/players/activities/Coloring_Controller.h"
#include "platform/core/Log.h"

using Velmoro::Engine::Contents::Activities::Coloring::Coloring_Color;
using Velmoro::Engine::Contents::Activities::Coloring::Coloring_Controller;

void ColoringEvents::Awake() {
    Coloring_Controller* controller = object().GetComponent<Coloring_Controller>();
    if (!controller) {
        platform::Log::Warning("ColoringEvents has no Coloring_Controller on its object");
        return;
    }
    // The listener holds a handle instead of a bare this, so a call that comes after the tracker
    // is gone does nothing.
    platform::Handle<ColoringEvents> self(this);
    controller->OnColorApplied.AddListener([self](Coloring_Color* color) {
        if (self) self.Get()->OnColorApplied(color);
    });
}

void ColoringEvents::OnColorApplied(Coloring_Color* color) {
    ++count;
    // Equality lets the count match once: with 2, the second application completes and the third
    // does not.
    if (count == CountToConsiderComplete) CompleteNow(EventsMaster::EventScope::Activity);
    if (color && color->ApplyColor) SFXMaster::Instance()->ColorPencilSFX();
    else SFXMaster::Instance()->EraserSFX();
}
