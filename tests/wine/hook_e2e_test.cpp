// The hooks end to end: this program plays Pellmark (class-data blocks, KEYSET.INI, the event,
// ReloadAllZhiYe and HGD_InstallHook), the stand-in game wow.exe shows a game state on the
// screen and logs what reaches its window, and the keys come in as a player's do, with their
// real scan codes, from this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shared/class_table.h"
#include "shared/object_names.h"
#include "shared/records.h"
#include "support/class_data_block.h"
#include "support/game_state_text.h"
#include "support/screen_painter.h"
#include "wine/support/pindle_host.h"
#include "wine/support/standin_game.h"

namespace {

using painter::TGameState;

// ---- Pellmark's role ----

// A named section held (created if need be) by this process, zeroed: records left in the
// session by an earlier test must not answer for this one.
class TZeroedSection {
public:
    TZeroedSection(const char* name, DWORD size) {
        m_section.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name));
        if (m_section) m_view.Reset(MapViewOfFile(m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
        if (m_view) std::memset(m_view.Get(), 0, size);
    }
    template <class T> T* As() const { return m_view.As<T>(); }

private:
    TUniqueHandle m_section;
    TUniqueView m_view;
};

// The event, the sections, one class's data block and the program folder; loads the table and
// sets the hooks the way Pellmark's main window does.
class TPellmarkHost {
public:
    TPellmarkHost(int zhiYe, const std::string& classData, const std::string& keyset)
        : m_event(CreateEventA(nullptr, TRUE, FALSE, SPELL_EVENT_NAME)),
          m_table(CYCLE_TABLE_NAME, CYCLE_TABLE_SIZE),
          m_status(SPELLINFO_NAME, SPELLINFO_SIZE),
          m_block(g_ClassCodes[zhiYe].BlockName, classData),
          m_folder("tarnwick_hooks_", keyset) {
        m_ready = m_event && m_table.As<void>() && m_status.As<void>() && m_block.Ok() &&
                  CallPindle(m_folder, "ReloadAllZhiYe") == 0 && Uninstall() == 0 && Install() == 0;
    }
    ~TPellmarkHost() { Uninstall(); }
    TPellmarkHost(const TPellmarkHost&) = delete;
    TPellmarkHost& operator=(const TPellmarkHost&) = delete;

    bool Ready() const { return m_ready; }
    int Install() { return CallPindle(m_folder, "HGD_InstallHook"); }
    int Uninstall() { return CallPindle(m_folder, "HGD_UninstallHook"); }
    TYPE_SPELLINFO Status() const { return *m_status.As<TYPE_SPELLINFO>(); }
    bool EventSet() const { return WaitForSingleObject(m_event.Get(), 0) == WAIT_OBJECT_0; }
    void ResetStatus() {
        ResetEvent(m_event.Get());
        std::memset(m_status.As<void>(), 0, SPELLINFO_SIZE);
    }

private:
    TUniqueHandle m_event;
    TZeroedSection m_table, m_status;
    TClassDataBlock m_block;
    TProgramFolder m_folder;
    bool m_ready = false;
};

// ---- the class data of these tests ----

constexpr int kClass = 4;              // the class index the screen shows
const char kEmployment[] = "测试职业"; // the class's name in the class data
const char kTree[] = "测试天赋";       // its talent tree 2
const char kSingle[] = "单体";         // a cycle name

// Talent tree 2 holds four cycles, tree 1 one with another Corvane key. Skills: Strike
// (SHIFT + 2) while buff 12 is up, Blast (3) while spell 7 is usable and ready, else Shot (4);
// the wheel cycle sends Bolt (5); the idle cycle waits while power (Param[4]) is below 10.
std::string TestClassData() {
    std::string long_cycle;
    for (int n = 1; n < CONDITION_COUNT; ++n) {
        const int id = 20 + n % 40;
        long_cycle += "Condition" + std::to_string(n) + "=Shot:SpellUsable[" + std::to_string(id) +
                      "]&(SpellCD[" + std::to_string(id) + "]<1)&!HasBuff[" + std::to_string(id) +
                      "]&(Param[4]>30)\r\n";
    }
    long_cycle += "Condition100=Blast:SpellUsable[7]&(SpellCD[7]<1)&!HasDebuffA[9]&(Param[4]>30)\r\n";
    return std::string("[MAIN]\r\nEmployment=") + kEmployment + "\r\nTalent1=Tree1\r\nTalent2=" + kTree +
           "\r\n[Tree1]\r\nCycle1=Other\r\n[" + kTree + "]\r\nCycle1=" + kSingle +
           "\r\nCycle2=Wheel\r\nCycle3=Idle\r\nCycle4=Long\r\nCycle5=Held\r\n[" + kSingle +
           "]\r\nCondition1=Strike:HasBuff[12]\r\nCondition2=Blast:SpellUsable[7]&(SpellCD[7]<1)\r\n"
           "Condition3=Shot:1\r\n[Wheel]\r\nCondition1=Bolt:1\r\n[Idle]\r\nCondition2=IDLE:Param[4]<10\r\n"
           "Condition3=Shot:1\r\n[Other]\r\nCondition1=Shot:1\r\n[Held]\r\nCondition1=Bolt:1\r\n[Long]\r\n" +
           long_cycle;
}

std::string TestKeyset() {
    const std::string e = kEmployment;
    return "[" + e + "]\r\n" + kSingle +
           "=F7\r\nWheel=Mouse Wheel Up\r\nIdle=F8\r\nLong=F6\r\nOther=F9\r\nHeld=CTRL + F11\r\n\r\n[" + e +
           "-" + kTree + "]\r\nStrike=SHIFT + 2\r\nBlast=3\r\nShot=4\r\nBolt=5\r\n\r\n[" + e +
           "-Tree1]\r\nShot=6\r\n\r\n";
}

// Tree 2 of the test class, spell 7 usable and ready, power 50: the F7 cycle chooses Blast.
TGameState BlastReady() {
    TGameState state;
    state.ZhiYe = kClass;
    state.TianFu = 2;
    state.Params[3] = 50;
    state.Spells = {painter::Spell(7, 2, 0), painter::Spell(8, 2, 0)};
    return state;
}

constexpr uint8_t kF6 = 0x75, kF7 = 0x76, kF8 = 0x77, kF9 = 0x78, kF11 = 0x7A;

class HookEndToEnd : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Ready()); }
    TPellmarkHost host{kClass, TestClassData(), TestKeyset()};
};

using TKeys = std::vector<std::string>;

} // namespace

// The status record's reader: waits for the event as Pellmark's status thread does, then
// copies the record into the file named on the command line. 1: no event within 10 s.
WINE_CHILD(status_waiter) {
    if (argc < 2) return 3;
    TUniqueHandle event(OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, SPELL_EVENT_NAME));
    if (!event) return 2;
    if (WaitForSingleObject(event.Get(), 10000) != WAIT_OBJECT_0) return 1;
    TUniqueHandle section(OpenFileMappingA(FILE_MAP_READ, FALSE, SPELLINFO_NAME));
    TUniqueView view(section ? MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, 0) : nullptr);
    if (!view) return 2;
    std::ofstream(argv[1], std::ios::binary).write(static_cast<const char*>(view.Get()), SPELLINFO_SIZE);
    return 0;
}

TEST_F(HookEndToEnd, CorvaneKeyBecomesTheSkillKeyAndItsOwnKeyDownNeverArrives) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 33 sent", "KEYUP 33 sent", "KEYUP 76 typed"}));
}

TEST_F(HookEndToEnd, AStateChangeOnTheScreenChangesTheSkill) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 33 sent", "KEYUP 33 sent", "KEYUP 76 typed"}));

    TGameState onCooldown = BlastReady();
    onCooldown.Spells[0] = painter::Spell(7, 2, 55); // 5.5 s left
    ASSERT_TRUE(game.Show(onCooldown));
    from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 34 sent", "KEYUP 34 sent", "KEYUP 76 typed"}));
}

TEST_F(HookEndToEnd, AModifiedSkillKeyArrivesWithItsModifierAroundIt) {
    TGameState buffed = BlastReady();
    buffed.Buffs = {painter::Buff(12, 80, 1)};
    TStandinGame game(buffed);
    ASSERT_TRUE(game.Ready());
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 10 sent", "KEYDOWN 32 sent", "KEYUP 32 sent",
                                                 "KEYUP 10 sent", "KEYUP 76 typed"}));
}

// A modifier key that the player holds, as the game's thread sees it at the key: held, it makes
// the Corvane key another combination.
TEST_F(HookEndToEnd, AHeldModifierMakesAnotherCombination) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    const auto tapHolding = [&game](uint8_t modifier, uint8_t vk) {
        const size_t from = game.Log.Size();
        KeyEvent(modifier, true);
        const bool tapped = game.Tap(vk);
        KeyEvent(modifier, false);
        const bool released =
            game.Log.WaitFor(
                [modifier](const TLogLine& l) { return l.Kind == "KEYUP" && l.Key == modifier && l.Typed(); },
                from) >= 0;
        return tapped && released ? WindowKeys(game.Log, from) : TKeys{"lost"};
    };
    EXPECT_EQ(tapHolding(VK_SHIFT, kF7),
              (TKeys{"KEYDOWN 10 typed", "KEYDOWN 76 typed", "KEYUP 76 typed", "KEYUP 10 typed"}));
    EXPECT_EQ(tapHolding(VK_CONTROL, kF7),
              (TKeys{"KEYDOWN 11 typed", "KEYDOWN 76 typed", "KEYUP 76 typed", "KEYUP 11 typed"}));
    EXPECT_EQ(tapHolding(VK_CONTROL, kF11), (TKeys{"KEYDOWN 11 typed", "KEYDOWN 35 sent", "KEYUP 35 sent",
                                                   "KEYUP 7A typed", "KEYUP 11 typed"}));
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF11));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 7A typed", "KEYUP 7A typed"}));
}

TEST_F(HookEndToEnd, AnIdleStepLetsThePressedKeyThroughAndStillWritesTheStatusRecord) {
    TGameState lowPower = BlastReady();
    lowPower.Params[3] = 5;
    TStandinGame game(lowPower);
    ASSERT_TRUE(game.Ready());
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF8));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 77 typed", "KEYUP 77 typed"}));
    const TYPE_SPELLINFO status = host.Status();
    EXPECT_EQ(status.ZhiYe, kClass);
    EXPECT_EQ(status.TianFu, 1);
    EXPECT_STREQ(status.CycleName, "Idle");
    EXPECT_EQ(status.ConditionIndex, 2);
    EXPECT_EQ(status.SpellKey, (TYPE_HOTKEY{}));
    EXPECT_TRUE(host.EventSet());
}

TEST_F(HookEndToEnd, KeysThatAreNoCorvaneKeyHerePassUntouched) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    const size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap('A'));
    ASSERT_TRUE(game.Tap(kF9)); // a Corvane key of the other talent tree
    EXPECT_EQ(WindowKeys(game.Log, from),
              (TKeys{"KEYDOWN 41 typed", "KEYUP 41 typed", "KEYDOWN 78 typed", "KEYUP 78 typed"}));
    // The player's key arrives as typed, real scan code and all.
    const auto& lines = game.Log.Lines();
    const auto down = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                   [](const TLogLine& l) { return l.Kind == "KEYDOWN"; });
    ASSERT_NE(down, lines.end());
    EXPECT_EQ(down->LParam, (MapVirtualKeyA('A', 0) << 16) | 1u);
    EXPECT_FALSE(host.EventSet());
    EXPECT_EQ(host.Status().ConditionIndex, 0);
}

TEST_F(HookEndToEnd, TheStatusRecordAndTheEventReachAWaitingProcess) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    ASSERT_FALSE(host.EventSet());
    const std::string out = TempPath("tarnwick_status_");
    DeleteFileA(out.c_str());
    TChildProcess waiter("status_waiter", "\"" + out + "\"");
    ASSERT_TRUE(waiter.Started());
    ASSERT_TRUE(game.Focus());
    ASSERT_TRUE(game.Tap(kF7));
    ASSERT_EQ(waiter.Wait(), 0);

    TYPE_SPELLINFO status{};
    std::ifstream(out, std::ios::binary).read(reinterpret_cast<char*>(&status), sizeof status);
    DeleteFileA(out.c_str());
    EXPECT_EQ(status.ZhiYe, kClass);
    EXPECT_EQ(status.TianFu, 1);
    EXPECT_STREQ(status.CycleName, kSingle);
    EXPECT_EQ(status.ConditionIndex, 2);
    EXPECT_EQ(status.SpellKey, (TYPE_HOTKEY{0, 0, 0, '3', {}}));
}

TEST_F(HookEndToEnd, ACorvaneKeyOnTheMouseWheel) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    size_t from = game.Log.Size();
    ASSERT_TRUE(game.Wheel(WHEEL_DELTA));
    ASSERT_TRUE(game.WaitForSentKeyUp('5', from));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 35 sent", "KEYUP 35 sent"}));

    // The wheel turned down is no Corvane key; the wheel message arrives all the same.
    Sleep(100); // past the wheel's 60 ms debounce
    from = game.Log.Size();
    ASSERT_TRUE(game.Wheel(-WHEEL_DELTA));
    ASSERT_TRUE(game.Tap('A')); // a later key: anything the wheel made has arrived by its key-up
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 41 typed", "KEYUP 41 typed"}));
}

TEST_F(HookEndToEnd, AfterUninstallNothingIsIntercepted) {
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    ASSERT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 33 sent", "KEYUP 33 sent", "KEYUP 76 typed"}));

    ASSERT_EQ(host.Uninstall(), 0);
    host.ResetStatus();
    from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    ASSERT_TRUE(game.Wheel(WHEEL_DELTA));
    ASSERT_TRUE(game.Tap('A'));
    EXPECT_EQ(WindowKeys(game.Log, from),
              (TKeys{"KEYDOWN 76 typed", "KEYUP 76 typed", "KEYDOWN 41 typed", "KEYUP 41 typed"}));
    EXPECT_FALSE(host.EventSet());
}

namespace {

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

// The hook chain's time for each typed key-down of vk with this result, in microseconds, from
// line `from` on.
std::vector<double> HookTimes(TGameLog& log, size_t from, uint8_t vk, int result) {
    std::vector<double> times;
    const auto& lines = log.Lines();
    for (size_t i = from; i < lines.size(); ++i) {
        const TLogLine& l = lines[i];
        if (l.Kind == "HOOK" && l.Key == vk && l.Typed() && l.Down() && l.Result == result)
            times.push_back(l.Micros);
    }
    return times;
}

size_t CountKeys(const std::vector<std::string>& keys, const std::string& key) {
    return static_cast<size_t>(std::count(keys.begin(), keys.end(), key));
}

void Report(const char* what, const std::vector<double>& times) {
    if (times.empty()) return;
    std::printf("%s: %zu presses, median %.1f us, worst %.1f us\n", what, times.size(),
                Percentile(times, 0.5), *std::max_element(times.begin(), times.end()));
}

} // namespace

// Time from the hook's entry to its return in the game's process, as the game's own keyboard
// hook measures the rest of the chain: 100 conditions, the last one holding, the marker cached
// after the first press. Printed, not asserted.
TEST_F(HookEndToEnd, LatencyOfADecisionInTheGame) {
    constexpr int kPresses = 200;
    TStandinGame game(BlastReady());
    ASSERT_TRUE(game.Ready());
    ASSERT_TRUE(game.Tap(kF6)); // finds the marker on the whole screen; the rest use the cache
    const size_t from = game.Log.Size();
    for (int i = 0; i < kPresses; ++i) ASSERT_TRUE(game.Tap(kF6)) << "press " << i;
    const TKeys keys = WindowKeys(game.Log, from);
    EXPECT_EQ(CountKeys(keys, "KEYDOWN 33 sent"), size_t{kPresses});
    EXPECT_EQ(keys.size(), size_t{3 * kPresses}) << "only the last condition may hold";
    const std::vector<double> times = HookTimes(game.Log, from, kF6, 1);
    ASSERT_EQ(times.size(), size_t{kPresses});
    Report("decision, 100 conditions", times);
    RecordProperty("decision_median_us", std::to_string(Percentile(times, 0.5)));
    RecordProperty("decision_worst_us", std::to_string(*std::max_element(times.begin(), times.end())));

    // For scale: a decision at the second condition, and a key that is no Corvane key (no screen
    // read, no condition).
    const size_t shortFrom = game.Log.Size();
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(game.Tap(kF7));
    Report("decision, 2 conditions", HookTimes(game.Log, shortFrom, kF7, 1));
    const size_t plainFrom = game.Log.Size();
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(game.Tap('A'));
    Report("pass-on, no Corvane key", HookTimes(game.Log, plainFrom, 'A', 0));
}

// The sample class data of the hunter, as Pellmark would load it: the aimed-shot cycle's first
// two conditions (mark while the target lacks it, then the sting) pick the keys.
TEST(HookEndToEndSample, HunterCycleFromTheSampleClassData) {
    const std::string keyset = "[猎人]\r\n瞄准流循环=F7\r\n\r\n[猎人-射击]\r\n猎人印记=1\r\n毒蛇钉刺=2\r\n"
                               "奇美拉射击=3\r\n瞄准射击=4\r\n稳固射击=5\r\n奥术射击=6\r\n\r\n";
    TPellmarkHost host(0, ReadClassDataFixture("LR.INI"), keyset);
    ASSERT_TRUE(host.Ready());
    TGameState state;
    state.ZhiYe = 0;
    state.TianFu = 2;
    state.Params[4] = 80; // target health %
    TStandinGame game(state);
    ASSERT_TRUE(game.Ready());
    size_t from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 31 sent", "KEYUP 31 sent", "KEYUP 76 typed"}));

    state.Debuffs = {painter::Debuff(7, 200, 1, true)}; // the mark is on the target
    ASSERT_TRUE(game.Show(state));
    from = game.Log.Size();
    ASSERT_TRUE(game.Tap(kF7));
    EXPECT_EQ(WindowKeys(game.Log, from), (TKeys{"KEYDOWN 32 sent", "KEYUP 32 sent", "KEYUP 76 typed"}));
    EXPECT_EQ(host.Status().ConditionIndex, 2);
    EXPECT_STREQ(host.Status().CycleName, "瞄准流循环");
}
