// The worker-thread class under Wine: suspended until resumed, waited for when deleted, and the
// hand-over that runs a function on the GUI thread while the GUI thread takes messages.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/thread.h"
#include "wine/support/raw_input.h"

namespace {

class TCountingThread : public TThread {
public:
    ~TCountingThread() override { WaitFor(); }
    std::atomic<int> runs{0};
    std::vector<DWORD> syncThreads;
    int syncCalls = 0;
    bool syncError = false;
    int* handedOver = nullptr; // counts the hand-overs that ran, outliving the object

protected:
    void Execute() override {
        ++runs;
        for (int i = 0; i < 3; ++i)
            Synchronize([this] {
                syncThreads.push_back(GetCurrentThreadId());
                ++syncCalls;
                if (handedOver) ++*handedOver;
            });
        try {
            Synchronize([] { throw std::runtime_error("from the GUI thread"); });
        } catch (const std::runtime_error&) {
            syncError = true;
        }
    }
};

} // namespace

TEST(UiThread, RunsOnlyAfterResumeAndHandsOverToTheGuiThread) {
    auto* thread = new TCountingThread;
    Sleep(100);
    EXPECT_EQ(thread->runs.load(), 0) << "made suspended";
    thread->Resume();
    // The GUI thread takes messages until the worker is done with its hand-overs.
    PumpMessagesUntil([thread] { return thread->Finished(); }, 2500);
    EXPECT_TRUE(thread->Finished());
    EXPECT_EQ(thread->runs.load(), 1);
    EXPECT_EQ(thread->syncCalls, 3);
    for (DWORD id : thread->syncThreads) EXPECT_EQ(id, GetCurrentThreadId());
    EXPECT_TRUE(thread->syncError) << "an exception of the GUI-thread function reaches the worker";
    delete thread;
}

TEST(UiThread, DeleteWaitsForTheThreadEvenWhileItHandsOver) {
    // The GUI thread deletes at once, without a message loop: the wait itself must run the
    // hand-overs, or the two threads would wait for each other.
    int handedOver = 0;
    auto* thread = new TCountingThread;
    thread->handedOver = &handedOver;
    thread->Resume();
    delete thread;
    EXPECT_EQ(handedOver, 3);
}

TEST(UiThread, DeletedBeforeResumeNeverRuns) {
    struct TFlagThread : TThread {
        bool* ran;
        explicit TFlagThread(bool* flag) : ran(flag) {}
        ~TFlagThread() override { WaitFor(); }
        void Execute() override { *ran = true; }
    };
    bool ran = false;
    delete new TFlagThread(&ran);
    EXPECT_FALSE(ran);
}
