/*
 * Registers the recording component once, in a single source file.
 */
#include "AnimTestSupport.h"

PLATFORM_COMPONENT(animtest::Probe)
