/*
 * Registers the tag component with the platform; its data is in the header.
 */
#include "app/foundation/sounds/AudioTag.h"

PLATFORM_COMPONENT(AudioTag)
