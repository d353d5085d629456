/*
 * Only the component macro is needed here, since the header defines everything inline.
 */
#include "platform/ui/EventTrigger.h"

PLATFORM_COMPONENT(platform::ui::EventTrigger)
