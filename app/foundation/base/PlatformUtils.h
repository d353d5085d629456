#pragma once
#include <string>

class PlatformUtils {
public:
    // The platform folder of content files: "iOS" or "Android", empty on any other platform (so
    // that joined into a path it adds nothing).
    static std::string Current();
};
