/*
 * Fixes the behaviour of two small containers: an event that calls its listeners in the order they
 * were added, and a table that keeps values of different types under string keys. The event tests
 * look at changes made while a call is running and at copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AnyTable.h"
#include "engine/core/Event.h"

using namespace engine;

TEST(EventTest, SubscriptionOrderAndSnapshotDuringInvoke) {
    Event<int> ev;
    ev.Invoke(0);  // empty is fine
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it gets its value
    // below, before Invoke(1) reads it.
    EventToken second;
    EventToken first = ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        ev.Remove(second);                                                     // still called in this Invoke
        ev.Add([&](int x) { calls.push_back("added" + std::to_string(x)); });  // not called in this Invoke
    });
    second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    ev.Remove(first);
    ev.Remove(first);  // twice is harmless
    ev.Invoke(2);
    // The first listener ran once, so it added just one other, and that one is called from the
    // next Invoke on.
    EXPECT_EQ(calls, (std::vector<std::string>{"added2"}));
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, CopyTakesTheListenersOfThatMoment) {
    Event<> ev;
    int a = 0, b = 0;
    ev.Add([&] { ++a; });
    // The copy has its own list, so the listener added to ev afterwards is not reached through it.
    Event<> copy = ev;
    ev.Add([&] { ++b; });
    copy.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(AnyTableTest, InsertionOrderTypedGetAndRemove) {
    AnyTable t;
    t.Set("stageData", 3);
    t.Set("restarted", true);
    t.Set("name", std::string("x"));
    t.Set("stageData", 4);  // replaced in place
    std::vector<std::string> keys;
    for (const auto& [k, v] : t) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"stageData", "restarted", "name"}));
    ASSERT_NE(t.Get<int>("stageData"), nullptr);
    EXPECT_EQ(*t.Get<int>("stageData"), 4);
    EXPECT_EQ(t.Get<float>("stageData"), nullptr);  // wrong type counts as absent
    EXPECT_TRUE(t.Contains("restarted"));
    EXPECT_EQ(t.GetOr<std::string>("name", ""), "x");
    EXPECT_TRUE(t.Remove("restarted"));
    EXPECT_FALSE(t.Remove("restarted"));
    EXPECT_EQ(t.Size(), 2u);
}
