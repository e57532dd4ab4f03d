/*
 * Checks the cloning of JEvent and the shared dispatcher EventManager::MAIL_MAN, above all when
 * listeners come and go during a dispatch. A Hearer writes its name and the event type to the
 * test's log, then runs an optional callback that can change subscriptions at that moment.
 * MAIL_MAN outlives the tests, so each one uses event types of its own and has unsubscribed its
 * hearers by the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/JEvent.hpp"
#include "manager/eventManager/EventManager.hpp"

using velmora::EventManager;
using velmora::JEvent;

namespace {

class Hearer : public platform::Object {
public:
    Hearer(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // Held by reference so that several hearers share one ordered log, which must therefore
    // outlive them.
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> whileHearing;
    void hear(JEvent& e) {
        log.push_back(name + ":" + e.type());
        if (whileHearing) whileHearing();
    }
    void listen(const std::string& type) { EventManager::MAIL_MAN->on(type, this, &Hearer::hear); }
    void unlisten(const std::string& type) { EventManager::MAIL_MAN->off(type, this, &Hearer::hear); }
};

TEST(JEventTest, CloneCopiesTypeDataAndFlagsIntoAPlainJEvent) {
    class FamilyEvent : public JEvent {
    public:
        using JEvent::JEvent;
    };
    FamilyEvent original("family_die", std::string("payload"), true, true);
    auto copy = original.clone();
    auto* j = dynamic_cast<JEvent*>(copy.get());
    ASSERT_NE(j, nullptr);
    // FamilyEvent does not override clone(), so the copy is a plain JEvent and the cast to the
    // derived type gives null.
    EXPECT_EQ(dynamic_cast<FamilyEvent*>(copy.get()), nullptr);
    EXPECT_EQ(j->type(), "family_die");
    EXPECT_EQ(std::any_cast<std::string>(j->data), "payload");
    EXPECT_TRUE(j->bubbles());
    EXPECT_TRUE(j->cancelable());

    JEvent plain("x");
    EXPECT_FALSE(plain.data.has_value());
    EXPECT_FALSE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
}

TEST(MailManTest, BroadcastReachesEveryListenerEvenWhenEachRemovesItself) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Hearer>> soldiers;
    for (int i = 0; i < 4; ++i) {
        soldiers.push_back(std::make_unique<Hearer>(log, "s" + std::to_string(i)));
        // The raw pointer stays valid while the vector grows, because the vector moves only the
        // owning pointers and not the hearers.
        Hearer* s = soldiers.back().get();
        s->whileHearing = [s] { s->unlisten("test_die"); };
        s->listen("test_die");
    }
    JEvent die("test_die");
    EventManager::MAIL_MAN->dispatchEvent(die);
    EXPECT_EQ(log, (std::vector<std::string>{"s0:test_die", "s1:test_die", "s2:test_die", "s3:test_die"}));
    EXPECT_FALSE(EventManager::MAIL_MAN->hasEventListener("test_die"));
}

TEST(MailManTest, ListenerRemovedOrAddedDuringDispatchChangesOnlyTheNextDispatch) {
    std::vector<std::string> log;
    Hearer a(log, "a"), b(log, "b"), c(log, "c");
    // a hears first and changes the list while the dispatch is running. b is still called this
    // time, and c has to wait for the next dispatch.
    a.whileHearing = [&] {
        b.unlisten("test_mix");
        c.listen("test_mix");
    };
    a.listen("test_mix");
    b.listen("test_mix");
    JEvent e("test_mix");
    EventManager::MAIL_MAN->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:test_mix", "b:test_mix"}));
    log.clear();
    a.whileHearing = nullptr;
    EventManager::MAIL_MAN->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a:test_mix", "c:test_mix"}));
    a.unlisten("test_mix");
    c.unlisten("test_mix");
}

TEST(MailManTest, AddingTwiceHasNoFurtherEffectAndUnknownTypesDoNothing) {
    std::vector<std::string> log;
    Hearer a(log, "a");
    a.listen("test_twice");
    // The same type, object and method are already registered, so the dispatch below logs one line
    // and not two.
    a.listen("test_twice");
    JEvent e("test_twice");
    EventManager::MAIL_MAN->dispatchEvent(e);
    EXPECT_EQ(log.size(), 1u);
    a.unlisten("test_twice");
    a.unlisten("test_twice"); // harmless
    JEvent nobody("test_nobody_hears");
    EventManager::MAIL_MAN->dispatchEvent(nobody);
    // One unlisten was enough to undo both listens, so this dispatch adds nothing and the log
    // stays at 1.
    EventManager::MAIL_MAN->dispatchEvent(e);
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
