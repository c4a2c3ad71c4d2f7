// Decisions that run at the same time as a reload and as each other, over the real loader,
// decision, condition language and screen reader: one class whose cycle's right answer is always
// the second skill's key, a screen held in memory, and threads that decide for a bounded time.
// Every answer is counted; an answer other than the right key fails (during a reload the key
// passing as pressed is allowed too). Run natively and, in the tsan build, under ThreadSanitizer
// (see tsan.supp for the one kind of report that is suppressed there, and why).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "decision.h"
#include "loader.h"
#include "pindle_state.h"
#include "screen_state.h"
#include "support/class_data_block.h"
#include "support/fake_screen.h"
#include "support/file_bytes.h"
#include "support/screen_platform.h"
#include "support/temp_dir.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr auto kRunTime = std::chrono::milliseconds(1500);
constexpr uint16_t kF5 = 0x74;
constexpr uint32_t kF5Down = 0x003F0001;
constexpr uint8_t kKeyA = '1', kKeyB = '2', kKeyC = '3';

// Class 0 (its block is the first a reload loads): tree T, cycle C on F5 and cycle W on the
// wheel. In C, A never holds and B always does: whatever A's switch, B's key is the answer. W's
// one condition sends C's key.
const char kClassData[] = "[MAIN]\r\nEmployment=E\r\nTalent1=T\r\n"
                          "[T]\r\nCycle1=C\r\nCycle2=W\r\n"
                          "[C]\r\n"
                          "Condition1=SkillA:(Param[3]>50)&SpellUsable[7000]\r\n"
                          "Condition2=SkillB:(Param[3]>20)&(SpellCD[7000]<1)&SpellUsable[7000]\r\n"
                          "Condition3=SkillC:HasBuff[48441]\r\n"
                          "[W]\r\nCondition1=SkillC:HasBuff[48441]&!HasDebuff[9]\r\n";

// KEYSET.INI with A switched on or off; nothing else differs.
std::string Keyset(bool skillA) {
    return std::string("[E]\r\nC=F5\r\nW=Mouse Wheel Up\r\n\r\n[E-C]\r\nSkillA=") + (skillA ? "1" : "0") +
           "\r\n\r\n[E-T]\r\nSkillA=1\r\nSkillB=2\r\nSkillC=3\r\n\r\n";
}

painter::TGameState ShownState() {
    painter::TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 1;
    state.Params[2] = 30;
    state.Buffs = {painter::Buff(48441, 27, 3)};
    state.Spells = {painter::Spell(7000, 3, 0)};
    return state;
}

// The key that the last decision sent, 0 for none; cleared by the call.
uint8_t TakeSent(TScreenPlatform& platform) {
    const uint8_t sent = platform.LastDown;
    platform.LastDown = 0;
    return sent;
}

// The answers of one thread. A key that passed as pressed is counted apart by what the reload
// generation was as the key came: odd (a reload was writing), or even (a reload began before the
// decision had taken its entry).
struct TAnswers {
    long Right = 0, PassedInReload = 0, PassedOvertaken = 0, Wrong = 0;
    void Count(uint8_t sent, uint8_t right, bool reloadWriting) {
        if (sent == right)
            ++Right;
        else if (sent != 0)
            ++Wrong;
        else
            ++(reloadWriting ? PassedInReload : PassedOvertaken);
    }
    long Total() const { return Right + PassedInReload + PassedOvertaken + Wrong; }
};

std::ostream& operator<<(std::ostream& os, const TAnswers& a) {
    return os << a.Total() << " decisions: " << a.Right << " right, " << a.PassedInReload
              << " passed as pressed while a reload wrote, " << a.PassedOvertaken
              << " passed as pressed after a reload began during the decision, " << a.Wrong
              << " another skill's key";
}

bool ReloadWriting() {
    return (__atomic_load_n(&g_pReloadGenMem->Generation, __ATOMIC_RELAXED) & 1) != 0;
}

// One thread's decisions of F5 on the keyboard, each with the key's answer.
TAnswers DecideKeys(TFakeScreen& screen, const std::atomic<bool>& stop) {
    TScreenPlatform platform(screen);
    TAnswers answers;
    while (!stop.load(std::memory_order_relaxed)) {
        const bool writing = ReloadWriting();
        DecideKeyboardHook(platform, 0, kF5, kF5Down);
        answers.Count(TakeSent(platform), kKeyB, writing);
    }
    return answers;
}

// One thread's wheel messages, 60 ms apart by message time, so that each one is acted on.
TAnswers DecideWheel(TFakeScreen& screen, const std::atomic<bool>& stop) {
    TScreenPlatform platform(screen);
    TAnswers answers;
    uint32_t time = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        const bool writing = ReloadWriting();
        DecideMouseHook(platform, TMouseHookCall{0, 0, 0x020A, 120u << 16, 0, time += 60});
        answers.Count(TakeSent(platform), kKeyC, writing);
    }
    return answers;
}

class DecisionRace : public testing::Test {
protected:
    void SetUp() override {
        std::snprintf(g_szModuleDir, sizeof g_szModuleDir, "%s", m_dir.File("").c_str());
        m_table.assign(CYCLE_RECORD_COUNT, TYPE_CYCLEINFO{});
        g_pAllTianFuMem = m_table.data();
        g_pSpellInfoMem = &m_spell;
        g_pReloadGenMem = &m_reload;
        g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = -1;
        g_MarkerCache.Clear();
        m_block = std::make_unique<TClassDataBlock>(GetZhiYeMemName(0), kClassData);
        WriteKeyset(true);
        ReloadAllZhiYe();
        m_screen.Show(40, 30, ShownState());
        m_screen.RecordRequests = false;
    }
    void TearDown() override {
        m_block.reset();
        g_pAllTianFuMem = nullptr;
        g_pSpellInfoMem = nullptr;
        g_pReloadGenMem = nullptr;
        g_szModuleDir[0] = '\0';
        g_MarkerCache.Clear();
    }
    void WriteKeyset(bool skillA) { WriteFileBytes(m_dir.File("KEYSET.INI"), Keyset(skillA)); }

    // Every one of `count` decisions of a lone thread, outside any reload, is right.
    void ExpectLoneThreadAlwaysRight(int count) {
        TScreenPlatform platform(m_screen);
        TAnswers answers;
        for (int i = 0; i < count; ++i) {
            DecideKeyboardHook(platform, 0, kF5, kF5Down);
            answers.Count(TakeSent(platform), kKeyB, false);
        }
        EXPECT_EQ(answers.Right, count) << answers;
    }

    TTempDir m_dir;
    std::vector<TYPE_CYCLEINFO> m_table;
    TYPE_SPELLINFO m_spell{};
    TYPE_RELOADGEN m_reload{};
    std::unique_ptr<TClassDataBlock> m_block;
    TFakeScreen m_screen;
};

// Two threads side by side for the run time; each gets the stop flag.
template <typename First, typename Second> void RunSideBySide(First first, Second second) {
    std::atomic<bool> stop{false};
    std::thread a([&] { first(stop); }), b([&] { second(stop); });
    std::this_thread::sleep_for(kRunTime);
    stop = true;
    a.join();
    b.join();
}

} // namespace

// A reload alternates two settings that differ only in A's switch, so that B's entry moves
// between 1 and 0 and every entry after it shifts; a decision that paired a new condition with an
// old key would send A's or C's key.
TEST_F(DecisionRace, ReloadAgainstDecision) {
    ExpectLoneThreadAlwaysRight(1000);
    std::atomic<bool> stop{false};
    long reloads = 0;
    TAnswers answers;
    std::thread decider([&] { answers = DecideKeys(m_screen, stop); });
    const auto end = TClock::now() + kRunTime;
    while (TClock::now() < end) {
        WriteKeyset(reloads % 2 != 0);
        ReloadAllZhiYe();
        ++reloads;
        // a pause as long as a reload, so that most decisions meet a whole table
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    stop = true;
    decider.join();
    std::printf(
        "reload against decision: %ld reloads; %ld decisions: %ld right, %ld passed as pressed while a "
        "reload wrote, %ld passed as pressed after a reload began during the decision, %ld another "
        "skill's key\n",
        reloads, answers.Total(), answers.Right, answers.PassedInReload, answers.PassedOvertaken,
        answers.Wrong);
    EXPECT_EQ(answers.Wrong, 0) << answers;
    EXPECT_GT(answers.Right, 0) << answers;
    EXPECT_GT(reloads, 10);
    ExpectLoneThreadAlwaysRight(1000);
}

// Two threads of one process decide the same key over an unchanging screen, from a fresh start
// (no marker cached, no view of the Corvane keys made): each gets the lone thread's answer.
TEST_F(DecisionRace, TwoDeciders) {
    TAnswers first, second;
    RunSideBySide([&](const std::atomic<bool>& stop) { first = DecideKeys(m_screen, stop); },
                  [&](const std::atomic<bool>& stop) { second = DecideKeys(m_screen, stop); });
    std::printf("two deciders: %ld and %ld decisions, %ld and %ld right\n", first.Total(), second.Total(),
                first.Right, second.Right);
    EXPECT_EQ(first.Right, first.Total()) << first;
    EXPECT_EQ(second.Right, second.Total()) << second;
    EXPECT_GT(first.Total(), 0);
    EXPECT_GT(second.Total(), 0);
}

// The keyboard hook and the wheel hook on two threads of one process, each with its own cycle.
TEST_F(DecisionRace, KeyboardAgainstWheel) {
    TAnswers keys, wheel;
    RunSideBySide([&](const std::atomic<bool>& stop) { keys = DecideKeys(m_screen, stop); },
                  [&](const std::atomic<bool>& stop) { wheel = DecideWheel(m_screen, stop); });
    std::printf("keyboard against wheel: %ld key and %ld wheel decisions, %ld and %ld right\n", keys.Total(),
                wheel.Total(), keys.Right, wheel.Right);
    EXPECT_EQ(keys.Right, keys.Total()) << keys;
    EXPECT_EQ(wheel.Right, wheel.Total()) << wheel;
    EXPECT_GT(keys.Total(), 0);
    EXPECT_GT(wheel.Total(), 0);
}
