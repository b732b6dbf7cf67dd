/*
 * Checks that QtScheduler runs posted tasks only on a later turn of the Qt event loop, in posting
 * order, with a task posted from a running task placed after those already queued, and that
 * destroying the scheduler drops every task it has not yet run.
 */
#include "app/platform/qt_scheduler.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using pdv::app::QtScheduler;

namespace {

TEST(QtScheduler, RunsTasksOnALaterTurnInOrder) {
    QtScheduler scheduler;
    std::vector<int> ran;
    scheduler.post([&] { ran.push_back(1); });
    scheduler.post([&] {
        ran.push_back(2);
        // Posted while running: waits for a later turn, after the tasks already queued.
        scheduler.post([&] { ran.push_back(4); });
    });
    scheduler.post([&] { ran.push_back(3); });
    // Nothing has run inside post() itself.
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 4; }, 10000));
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(QtScheduler, TasksOfADestroyedSchedulerAreDropped) {
    int ran = 0;
    {
        QtScheduler scheduler;
        scheduler.post([&] { ++ran; });
    }
    QTest::qWait(50);
    EXPECT_EQ(ran, 0);
}

} // namespace
