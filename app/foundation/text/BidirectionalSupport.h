#pragma once
// Mixed Arabic and Latin text for plain labels: the Arabic runs are shaped (and so put in display
// order), the Latin runs are left as they are, and the runs keep their order in the text.
#include <string>

class BidirectionalSupport {
public:
    static std::string Fix(const std::string& text);
};
