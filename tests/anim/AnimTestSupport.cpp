/*
 * Puts the recording component into the shared type registry under its qualified name.
 */
#include "AnimTestSupport.h"

namespace animtest {

void RegisterProbe() { platform::TypeRegistry::Shared().Register<Probe>("animtest::Probe"); }

} // namespace animtest
