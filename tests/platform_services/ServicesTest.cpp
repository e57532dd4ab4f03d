/*
 * Checks which requests the services for web links, ads and game accounts pass on, refuse or
 * merely record. The services are singletons that live as long as the process, so the tests that
 * record calls reset them at the start and again at the end. Results are read both from the
 * service's own lists and, for links and ads, from the section it adds to the Dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/WebOpener.hpp"

using namespace platform;

TEST(WebOpenerTest, OnlyWebAndMailAddressesArePassedOn) {
    PlatformServices::install();
    WebOpener& web = WebOpener::ins();
    web.reset();
    std::vector<std::string> desktop;
    // The function holds a reference to a local vector, so another backend must be set before the
    // test returns.
    web.setBackend([&](const std::string& url) {
        desktop.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case, and an address needs something after it: three
    // slashes leave the host empty, and a bare mail scheme names nobody. A space or line break
    // anywhere refuses the address.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://example.com/", true},
        {"HTTPS://example.com/path?q=1", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"xdg-open", false},
        {"/usr/bin/true", false},
        {"http://", false},
        {"http:///etc", false},
        {"http://example.com/a b", false},
        {"http://example.com/\nrm", false},
        {"mailto:", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(web.open(url), allowed) << url;
        if (allowed) expected.push_back(url);
    }
    EXPECT_EQ(desktop, expected);
    // Refused addresses are left out of the record too, so both lists hold the same three entries
    // in order.
    EXPECT_EQ(web.opened(), expected);
    EXPECT_EQ(Dump::ins().build()["webOpened"], nlohmann::json(expected));

    web.setBackend(nullptr); // headless: recorded only
    EXPECT_TRUE(web.open("https://example.org/"));
    EXPECT_EQ(web.opened().back(), "https://example.org/");
    web.setBackend([](const std::string&) { return false; });
    EXPECT_FALSE(web.open("https://example.org/down")) << "the desktop's failure is reported";
    web.setBackend(nullptr);
    web.reset();
}

TEST(AdsTest, CallsAreRecordedAndTheExitOfferQuits) {
    PlatformServices::install();
    Ads& ads = Ads::ins();
    ads.reset();
    NativeApplication::ins().reset();
    auto stage = Stage::create();
    ads.init(stage);
    ads.setBannerPosition(Ads::BOTTOM_RIGHT);
    ads.showInterstitial();
    ads.moreGames();
    EXPECT_FALSE(NativeApplication::ins().exitRequested()) << "nothing but the exit offer quits";
    ads.exitOffer();
    EXPECT_TRUE(NativeApplication::ins().exitRequested());
    EXPECT_EQ(NativeApplication::ins().exitCode(), 0);
    EXPECT_TRUE(ads.initialised());
    EXPECT_EQ(ads.bannerPosition(), "bottomRight");
    // A call without an argument has no arg key at all, and the order of the list is the order of
    // the calls.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"call": "init"}, {"call": "setBannerPosition", "arg": "bottomRight"}, {"call": "showInterstitial"},
        {"call": "moreGames"}, {"call": "exitOffer"}])");
    EXPECT_EQ(nlohmann::json(ads.calls()), expected);
    EXPECT_EQ(Dump::ins().build()["ads"], expected);
    ads.reset();
    NativeApplication::ins().reset();
}

namespace {
// Deriving from Object lets the counter be the target of a callback().
class ReplyCounter : public Object {
public:
    int replies = 0;
    void onReply(const nlohmann::json&) { ++replies; }
};
} // namespace

TEST(GameServicesTest, NeverLoggedInAndSavesGoNowhere) {
    GameServices& gs = GameServices::ins();
    gs.reset();
    EXPECT_FALSE(gs.isLoggedIn());
    EXPECT_TRUE(gs.userProperties().is_object());
    EXPECT_TRUE(gs.userProperties().empty());
    auto counter = std::make_shared<ReplyCounter>();
    // The request is recorded but its callback is not run, which the reply count of 0 shows.
    gs.put("carry", {1, -1, -1, -1}, callback(counter.get(), &ReplyCounter::onReply));
    gs.setUserProperties({{"level", 3}});
    EXPECT_EQ(counter->replies, 0);
    EXPECT_TRUE(gs.userProperties().empty()) << "nothing is kept";
    ASSERT_EQ(gs.puts().size(), 1u);
    EXPECT_EQ(gs.puts()[0].first, "carry");
    // The save is logged even though userProperties() stays empty, so a test can see what the game
    // tried to store.
    EXPECT_EQ(gs.propertySaves().size(), 1u);
    gs.reset();
}

TEST(SingletonTest, ASecondConstructionThrows) {
    PlatformServices::install();
    // The braces make the construction a statement of its own, so the exception comes from the
    // constructor.
    EXPECT_THROW({ WebOpener again; }, std::logic_error);
    EXPECT_THROW({ Ads again; }, std::logic_error);
    EXPECT_THROW({ GameServices again; }, std::logic_error);
    // EXPECT_THROW does not hand over the exception, so the message needs a catch of its own. The
    // checks above already fail if nothing is thrown.
    try {
        Ads again;
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Ads has already existed");
    }
}
