// The link opener: only web links reach the desktop (here a recording opener); anything else is
// refused with a warning, and a headless run without an opener opens nothing.
#include "platform/services/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::services::UrlOpener;

TEST(UrlOpener, OnlyWebLinksAreHandedToTheDesktop) {
    std::vector<std::string> opened;
    UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://store.example/velmoro", true},
        {"http://127.0.0.1:8080/app", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://a\nb", false},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        EXPECT_EQ(UrlOpener::Open(c.url), c.opens) << c.url;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.opens ? 0 : 1) << c.url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/velmoro", "http://127.0.0.1:8080/app"}));
    UrlOpener::SetOpener(nullptr);
}

TEST(UrlOpener, AHeadlessRunHasNoDesktopToOpenOn) {
    platform::Runtime runtime(platform::RuntimeOptions{true, false});
    platform::LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("https://store.example/velmoro"));
    EXPECT_TRUE(log.Contains("headless"));
}
