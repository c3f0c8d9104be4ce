/*
 * Checks which web addresses UrlOpener passes on and which it turns away. The fixture replaces the
 * opener with a lambda that records each address in `opened`, so a test sees what would have been
 * launched while nothing leaves the process. One test expects accepted addresses to reach the
 * recorder unchanged and in order. The other expects refused ones to leave it empty and to log an
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

using namespace Pellmoor::Platform;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UrlOpener::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The installed lambda holds this fixture's `this`, so it has to go before the fixture is
    // destroyed.
    void TearDown() override { UrlOpener::SetOpener(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, PlainHttpsAddressesOpenUnchanged) {
    const char* good[] = {
        "https://example.com",
        "https://example.com/",
        "https://play.example.org/store/apps/details?id=com.pellmoor.splashfin&hl=en",
        "https://sub-domain.example.co.uk:8443/a/b%20c#top",
        "https://example.com/path;p=1/(x)*+,!$'~",
    };
    for (const char* url : good) {
        EXPECT_TRUE(UrlOpener::IsSafeUrl(url)) << url;
        EXPECT_TRUE(UrlOpener::Open(url)) << url;
    }
    // Stops here on a wrong count, because `opened[2]` below would otherwise read past the end.
    ASSERT_EQ(opened.size(), std::size(good));
    EXPECT_EQ(opened[2], good[2]);
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedAndLogged) {
    // The entry with a NUL inside needs its length of 23 spelled out, as a plain literal would end
    // at the NUL and become an acceptable address. The last entry is 20 + 2100 = 2120 characters,
    // refused for length alone.
    const std::string bad[] = {
        "",
        "https://",
        "http://example.com",
        "HTTPS://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--help",
        std::string("https://example.com/a\0b", 23),
        "https://example.com/\x7f",
        "https://ex ample.com",
        "https://user:pw@example.com",
        "https://example.com:0/",
        "https://example.com:99999/",
        "https://example.com:/",
        "https://-bad.example.com",
        "https://example..com",
        "https://example.com./",
        "https://exa_mple.com",
        "https://[::1]/",
        "https://example.com/\"quoted\"",
        "https://example.com/<script>",
        "https://example.com/a\\b",
        "https://example.com/`id`",
        "https://example.com/$(id)|x",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://exämple.com",
        "https://example.com/" + std::string(2100, 'a'),
    };
    LogCapture capture;
    for (const std::string& url : bad) {
        EXPECT_FALSE(UrlOpener::IsSafeUrl(url)) << url;
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
    }
    EXPECT_TRUE(opened.empty());
    // Two calls are made per address but one error is expected, so just one of the two may log.
    EXPECT_EQ(capture.ErrorCount(), std::size(bad));
}

}  // namespace
