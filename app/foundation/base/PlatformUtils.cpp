/*
 * Passes two platform names through unchanged and turns every other into empty text.
 */
#include "app/foundation/base/PlatformUtils.h"

#include "platform/core/Runtime.h"

std::string PlatformUtils::Current() {
    const std::string name = platform::Application::platformName();
    if (name == "iOS" || name == "Android") return name;
    return "";
}
