#include <Ryvelcore/platform/NotificationCenter.h>
#include <WebAPI/platform/Console.h>
#include <tests/Ryvelcore/platform/ManualQueue.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

#include <atomic>

namespace Ryvelcore {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Notifications : public testing::Test {
protected:
    /// A callback that adds `label` to `calls`.
    NotificationCenter::Callback note(const char* label) {
        return [this, label](const Notification&) { calls.emplace_back(label); };
    }

    NotificationCenter& center = NotificationCenter::getInstance();
    const std::shared_ptr<ManualQueue> queue = std::make_shared<ManualQueue>();
    std::vector<std::string> calls;
};

TEST_F(Notifications, ReachTheObserversOfTheirNameAndObjectInOrder) {
    const auto bicycle = std::make_shared<int>(1);
    const auto equalBicycle = std::make_shared<int>(1);
    center.addObserver("rented", bicycle.get(), nullptr, note("this object"));
    center.addObserver("rented", equalBicycle.get(), nullptr, note("another object"));
    center.addObserver("returned", nullptr, nullptr, note("another name"));
    center.addObserver("rented", nullptr, nullptr, note("any object"));

    center.post({"rented", bicycle});
    EXPECT_THAT(calls, ElementsAre("this object", "any object"));

    calls.clear();
    center.post(Notification("rented"));
    EXPECT_THAT(calls, ElementsAre("any object"));
}

TEST_F(Notifications, YieldTheirObjectOnlyAsItsOwnKind) {
    const auto bicycle = std::make_shared<int>(1);

    EXPECT_EQ(Notification("rented", bicycle).object<int>(), bicycle);
    EXPECT_EQ(Notification("rented", bicycle).object<std::string>(), nullptr);
    EXPECT_EQ(Notification("rented").object<int>(), nullptr);
}

TEST_F(Notifications, WaitOnTheObserversQueueWithTheirObject) {
    center.addObserver("rented", nullptr, queue, [&](const Notification& notification) {
        calls.push_back(*notification.object<std::string>());
    });

    center.post({"rented", std::make_shared<std::string>("bicycle")});
    EXPECT_THAT(calls, IsEmpty());

    queue->runAll();
    EXPECT_THAT(calls, ElementsAre("bicycle"));
}

TEST_F(Notifications, ARemovedObserverMissesEvenThoseThatWait) {
    const ObserverToken token = center.addObserver("rented", nullptr, queue, note("removed"));
    center.addObserver("rented", nullptr, queue, note("kept"));
    center.post(Notification("rented"));

    center.removeObserver(token);
    center.removeObserver(token);
    queue->runAll();

    EXPECT_THAT(calls, ElementsAre("kept"));
}

TEST_F(Notifications, ACallbackMayPostAddAndRemove) {
    ObserverToken self{};
    ObserverToken next{};
    self = center.addObserver("rented", nullptr, nullptr, [&](const Notification&) {
        center.removeObserver(self);
        center.removeObserver(next);
        center.addObserver("rented", nullptr, nullptr, note("added"));
        center.post(Notification("rented"));
        calls.emplace_back("self");
    });
    next = center.addObserver("rented", nullptr, nullptr, note("removed"));

    center.post(Notification("rented"));

    EXPECT_THAT(calls, ElementsAre("added", "self"));
}

TEST_F(Notifications, WhatAnObserverThrowsIsLoggedAndTheOthersAreStillTold) {
    Corvane::Console::setLogSink([&](std::string_view entry) { calls.emplace_back(entry); });
    center.addObserver("rented", nullptr, nullptr,
                       [](const Notification&) { throw std::runtime_error("flat tyre"); });
    center.addObserver("rented", nullptr, nullptr, note("next"));

    center.post(Notification("rented"));

    EXPECT_THAT(calls, ElementsAre(testing::HasSubstr("flat tyre"), "next"));
}

TEST_F(Notifications, NoneIsLostWhileOtherThreadsAddAndRemove) {
    std::atomic<int> received = 0;
    center.addObserver("rented", nullptr, nullptr, [&](const Notification&) { ++received; });

    Support::onThreads(4, [&](int) {
        for (int round = 0; round < 200; ++round) {
            const auto token = center.addObserver("rented", nullptr, nullptr, [](const auto&) {});
            center.post(Notification("rented"));
            center.removeObserver(token);
        }
    });

    EXPECT_EQ(received, 4 * 200);
}

}  // namespace
}  // namespace Ryvelcore
