/*
 * Checks how callbacks are identified and how the dispatcher treats listeners whose owners change
 * or die. A listener pairs an owner object with a method, and that pair is what adding, removing
 * and duplicate checks compare. Most dispatcher tests register small owners that write to a shared
 * log, dispatch one event and read the log to see who was called and in what order. Several owners
 * alter the listener list or destroy an object in the middle of a dispatch, so the order of
 * registration matters in those tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Callback.hpp"
#include "platform/events/EventDispatcher.hpp"

using namespace platform;

namespace {

struct Log {
    std::vector<std::string> calls;
};

// A listener owner that records its calls under its tag.
struct Hearer : Object {
    Hearer(Log& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void hear(Event&) { log.calls.push_back(tag); }
    void other(Event&) { log.calls.push_back(tag + "!"); }
    // Held by reference, so the log must outlive each hearer. The tests declare the log first,
    // which makes it the last to be destroyed.
    Log& log;
    std::string tag;
};

TEST(Callback, SameOwnerAndMethodIsTheSameCallbackWhereverMade) {
    Log log;
    Hearer a(log, "a"), b(log, "b");
    EXPECT_TRUE(listener(&a, &Hearer::hear).sameAs(listener(&a, &Hearer::hear)));
    EXPECT_FALSE(listener(&a, &Hearer::hear).sameAs(listener(&a, &Hearer::other)));
    EXPECT_FALSE(listener(&a, &Hearer::hear).sameAs(listener(&b, &Hearer::hear)));
    // Two lambdas have distinct types even when their bodies match, and neither callback has an
    // owner and method to compare, so they count as different.
    auto f1 = Callback<void()>::free([] {});
    auto f2 = Callback<void()>::free([] {});
    EXPECT_FALSE(f1.sameAs(f2));
}

TEST(Callback, BoundValuesTakeNoPartInTheIdentity) {
    struct Adder : Object {
        int total = 0;
        void add(int n) { total += n; }
    } adder;
    auto one = callbackWith<>(&adder, &Adder::add, 1);
    auto two = callbackWith<>(&adder, &Adder::add, 2);
    // The callbacks are the same although one carries 1 and the other 2. Each still keeps its own
    // value, which is why calling both gives a total of 3.
    EXPECT_TRUE(one.sameAs(two));
    one();
    two();
    EXPECT_EQ(adder.total, 3);
}

TEST(EventDispatcher, DispatchWorksOnASnapshotOfItsListeners) {
    Log log;
    auto bus = std::make_shared<EventDispatcher>();
    auto late = std::make_shared<Hearer>(log, "late");
    auto second = std::make_shared<Hearer>(log, "second");
    struct Changer : Object {
        EventDispatcher* bus;
        Hearer* late;
        Hearer* second;
        void act(Event&) {
            // By the time this runs, the dispatch has already fixed whom it will call, so the
            // change to the list takes effect from the next event.
            bus->removeEventListener("e", listener(second, &Hearer::hear)); // still called now
            bus->addEventListener("e", listener(late, &Hearer::hear));      // first called next time
        }
    };
    auto changer = std::make_shared<Changer>();
    changer->bus = bus.get();
    changer->late = late.get();
    changer->second = second.get();
    // The changer must be registered before the second hearer. Otherwise the hearer would have
    // been called before its removal, and the test would say nothing about the snapshot.
    bus->addEventListener("e", listener(changer.get(), &Changer::act));
    bus->addEventListener("e", listener(second.get(), &Hearer::hear));
    Event e("e");
    bus->dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"second"}));
    log.calls.clear();
    // On this dispatch the changer runs again: it removes a listener that is already gone and adds
    // one that is already there. Neither may disturb the result, which is a single call to the
    // late hearer.
    Event again("e");
    bus->dispatchEvent(again);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"late"}));
}

TEST(EventDispatcher, AddingTheSameListenerTwiceRegistersItOnce) {
    Log log;
    EventDispatcher bus;
    Hearer h(log, "h");
    bus.addEventListener("e", listener(&h, &Hearer::hear));
    bus.addEventListener("e", listener(&h, &Hearer::hear));
    EXPECT_EQ(bus.listenerCount("e"), 1u);
    bus.removeEventListener("missing", listener(&h, &Hearer::hear)); // harmless
    Event e("e");
    bus.dispatchEvent(e);
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST(EventDispatcher, AnOwnerDestroyedByAnEarlierListenerIsSkipped) {
    Log log;
    EventDispatcher bus;
    auto victim = std::make_shared<Hearer>(log, "victim");
    struct Killer : Object {
        // Points at the test's own shared pointer, the last strong reference outside the
        // dispatcher, so resetting it destroys the victim unless the dispatch itself holds it.
        std::shared_ptr<Hearer>* victim;
        void act(Event&) { victim->reset(); }
    } killer;
    killer.victim = &victim;
    bus.addEventListener("e", listener(&killer, &Killer::act));
    bus.addEventListener("e", listener(victim.get(), &Hearer::hear));
    Event e("e");
    bus.dispatchEvent(e);
    EXPECT_TRUE(log.calls.empty());
    // Only the killer's entry is counted; the entry of the destroyed victim no longer is.
    EXPECT_EQ(bus.listenerCount("e"), 1u);
}

TEST(EventDispatcher, AnOwnerKeptAliveWhileItsOwnListenerReleasesIt) {
    Log log;
    EventDispatcher bus;
    struct SelfDropper : Object {
        // Points back at the test's pointer to this same object, so the object can release itself
        // from within its own listener.
        std::shared_ptr<SelfDropper>* holder;
        bool aliveAfter = false;
        std::shared_ptr<bool> flag = std::make_shared<bool>(false);
        void act(Event&) {
            auto f = flag;
            holder->reset(); // drops the last outside reference to this object
            *f = true;       // this object must still be alive to get here through `flag`
        }
    };
    auto obj = std::make_shared<SelfDropper>();
    obj->holder = &obj;
    auto flag = obj->flag;
    bus.addEventListener("e", listener(obj.get(), &SelfDropper::act));
    Event e("e");
    bus.dispatchEvent(e);
    EXPECT_TRUE(*flag);
    EXPECT_EQ(obj, nullptr);
    // Keeping the owner alive lasts no longer than the dispatch. Afterwards the object is gone and
    // its entry is not counted.
    EXPECT_EQ(bus.listenerCount("e"), 0u);
}

TEST(EventDispatcher, ANewOwnerAtADeadOwnersAddressCanRegister) {
    // A dead entry must not stand in for a new object that happens to live at the same address.
    Log log;
    EventDispatcher bus;
    // Raw storage with the right alignment lets the test place two objects in turn at one address,
    // which ordinary allocation does not guarantee.
    alignas(Hearer) unsigned char storage[sizeof(Hearer)];
    auto* first = new (storage) Hearer(log, "first");
    bus.addEventListener("e", listener(first, &Hearer::hear));
    // The first hearer dies without removing its listener, leaving a dead entry that has the same
    // address and method as the one registered next.
    first->~Hearer();
    auto* second = new (storage) Hearer(log, "second");
    bus.addEventListener("e", listener(second, &Hearer::hear));
    Event e("e");
    bus.dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"second"}));
    // The storage is a plain byte array and runs no destructor, so the hearer placed in it must be
    // ended by hand.
    second->~Hearer();
}

} // namespace
