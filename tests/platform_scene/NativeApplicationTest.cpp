/*
 * Drives the single NativeApplication object the way a host would, by calling its notify methods,
 * and checks what reaches the listeners and what comes back. The same object serves each test, so
 * listeners, parameters and the exit request would leak from one test into the next. The fixture
 * therefore resets it after each test, and the test written without the fixture resets it itself,
 * before and after its work.
 */
#include <gtest/gtest.h>

#include "EventLog.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/events/KeyboardEvent.hpp"

using namespace platform;

namespace {

// Records each key and prevents the default for BACK alone, so one handler shows both results of
// notifyKeyDown: true for BACK, false for MENU.
struct BackKeyHandler : Object {
    std::vector<int> seen;
    void onKey(KeyboardEvent& e) {
        seen.push_back(e.keyCode);
        if (e.keyCode == Keys::BACK) e.preventDefault();
    }
};

class App : public ::testing::Test {
protected:
    NativeApplication& app = NativeApplication::ins();
    void TearDown() override { app.reset(); }
};

} // namespace

TEST_F(App, KeyDownDefaultCanBePrevented) {
    auto handler = std::make_shared<BackKeyHandler>();
    app.addEventListener(KeyboardEvent::KEY_DOWN, listener(handler.get(), &BackKeyHandler::onKey));
    EXPECT_TRUE(app.notifyKeyDown(Keys::BACK));
    EXPECT_FALSE(app.notifyKeyDown(Keys::MENU));
    EXPECT_EQ(handler->seen, (std::vector<int>{Keys::BACK, Keys::MENU}));
    handler.reset(); // a listener whose owner is gone is skipped
    // The same key gave true while the handler lived, so false here shows that it no longer runs.
    EXPECT_FALSE(app.notifyKeyDown(Keys::BACK));
}

TEST_F(App, ActivationNotices) {
    struct Log : Object {
        std::vector<std::string> types;
        void on(Event& e) { types.push_back(e.type()); }
    };
    auto log = std::make_shared<Log>();
    app.addEventListener(Event::ACTIVATE, listener(log.get(), &Log::on));
    app.addEventListener(Event::DEACTIVATE, listener(log.get(), &Log::on));
    // Deactivation is sent first, the reverse of the order of registration, so the log must follow
    // the notices.
    app.notifyDeactivate();
    app.notifyActivate();
    EXPECT_EQ(log->types, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(App, ParametersExitAndReset) {
    app.setParameters({{"portal", "file:///tmp/x.xml"}});
    EXPECT_EQ(app.parameters().at("portal"), "file:///tmp/x.xml");
    EXPECT_FALSE(app.exitRequested());
    app.exit(3);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(app.exitCode(), 3);

    // A free listener has no owner that could die, so only the reset can explain the false result
    // below.
    auto free = Listener::free([](Event& e) { e.preventDefault(); });
    app.addEventListener(KeyboardEvent::KEY_DOWN, free);
    app.reset();
    EXPECT_TRUE(app.parameters().empty());
    EXPECT_FALSE(app.exitRequested());
    EXPECT_FALSE(app.notifyKeyDown(Keys::BACK)) << "reset forgets listeners too";
}

TEST_F(App, IsASingleton) {
    EXPECT_EQ(&NativeApplication::ins(), &app);
    try {
        // The fixture already holds the instance, so this constructor has to throw; FAIL ends the
        // test if it does not.
        NativeApplication second;
        FAIL() << "a second application was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "NativeApplication has already existed");
    }
}

TEST(NativeApplicationKeys, AKeyCarriesTheModifiersHeldWithIt) {
    struct Seen : platform::Object {
        std::vector<std::string> keys;
        void onKey(platform::KeyboardEvent& e) {
            // Modifier letters come in the fixed order S, C, A: 'Q' is 81, and with shift and alt
            // it gives "81SA".
            keys.push_back(std::to_string(e.keyCode) + (e.shiftKey ? "S" : "") + (e.ctrlKey ? "C" : "") +
                           (e.altKey ? "A" : ""));
        }
    };
    auto& app = platform::NativeApplication::ins();
    app.reset();
    auto seen = std::make_shared<Seen>();
    app.on(platform::KeyboardEvent::KEY_DOWN, seen.get(), &Seen::onKey);
    app.notifyKeyDown('A');
    app.notifyKeyDown('A', {.ctrl = true});
    app.notifyKeyDown('Q', {.shift = true, .alt = true});
    EXPECT_EQ(seen->keys, (std::vector<std::string>{"65", "65C", "81SA"}));
    app.reset();
}
