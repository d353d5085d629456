/*
 * Looks for the running platform's exact name in the list, and destroys the whole object when it
 * is absent.
 */
#include "app/foundation/startup/OSBased.h"

#include "platform/core/Runtime.h"

#include <algorithm>

void OSBased::Awake() {
    if (ActiveOnOS.empty()) return;
    const std::string current = platform::Application::platformName();
    if (std::find(ActiveOnOS.begin(), ActiveOnOS.end(), current) == ActiveOnOS.end())
        platform::Object::Destroy(&object());
}
