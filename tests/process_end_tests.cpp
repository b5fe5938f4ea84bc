// The thread census that every test program and the setup program take
// before they end: a thread the system lists counts as settled only once it
// has run Windows code, and again once it is gone.
#include <gtest/gtest.h>

#include <windows.h>

#include "process_end/process_end.h"

namespace {

HANDLE go;

DWORD WINAPI WaitForGo(void*)
{
    WaitForSingleObject(go, INFINITE);
    return 0;
}

// The census with every thread of the rig settled first.
ThreadCensus Settled()
{
    EXPECT_TRUE(WaitForThreadsSettled(30000));
    return TakeThreadCensus();
}

TEST(ThreadCensus, AThreadThatHasNotStartedIsWaitedForUntilItRuns)
{
    go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(go, nullptr);
    const ThreadCensus before = Settled();
    EXPECT_EQ(before.unsettled, 0);

    // Created suspended, it cannot start until resumed: listed, unsettled.
    HANDLE thread = CreateThread(nullptr, 0, WaitForGo, nullptr, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    const ThreadCensus suspended = TakeThreadCensus();
    EXPECT_EQ(suspended.others, before.others + 1);
    EXPECT_EQ(suspended.unsettled, 1);
    EXPECT_FALSE(WaitForThreadsSettled(50));

    // Running (and waiting): settled.
    ResumeThread(thread);
    EXPECT_TRUE(WaitForThreadsSettled(30000));
    const ThreadCensus running = TakeThreadCensus();
    EXPECT_EQ(running.others, before.others + 1);
    EXPECT_EQ(running.unsettled, 0);

    // Ended: gone from the count, or listed and settled.
    SetEvent(go);
    ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
    const ThreadCensus ended = TakeThreadCensus();
    EXPECT_LE(ended.others, before.others + 1);
    EXPECT_EQ(ended.unsettled, 0);
    CloseHandle(thread);
    CloseHandle(go);
}

TEST(ThreadCensus, ManyThreadsStartedTogetherAreAllSeenStarting)
{
    go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(go, nullptr);
    const ThreadCensus before = Settled();
    HANDLE threads[16];
    for (HANDLE& t : threads) {
        t = CreateThread(nullptr, 0, WaitForGo, nullptr, 0, nullptr);
        ASSERT_NE(t, nullptr);
    }
    EXPECT_TRUE(WaitForThreadsSettled(30000));
    const ThreadCensus running = TakeThreadCensus();
    EXPECT_EQ(running.others, before.others + 16);
    EXPECT_EQ(running.unsettled, 0);
    SetEvent(go);
    for (HANDLE t : threads) {
        EXPECT_EQ(WaitForSingleObject(t, 30000), WAIT_OBJECT_0);
        CloseHandle(t);
    }
    EXPECT_TRUE(WaitForThreadsSettled(30000));
    CloseHandle(go);
}

}  // namespace
