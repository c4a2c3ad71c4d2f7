// The decision and the two hook rules, driven through a fake platform that records the key
// events sent, the conditions asked and the event signals.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "decision.h"
#include "support/cycle_table.h"

namespace {

constexpr uint8_t kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;
constexpr uint16_t kF1 = 0x70, kF5 = 0x74;
constexpr uint32_t kF5Down = 0x003F0001;    // scan code 0x3F, first key-down
constexpr uint32_t kOtherDown = 0x00110001; // scan code 0x11, first key-down
constexpr uint32_t kWheelMessage = 0x020A;
// The wheel delta is a signed 16-bit number in the high word: 120 is one notch up, and 0xFF88 is
// 0x10000 - 120, which reads as -120, one notch down.
constexpr uint32_t kWheelUp = 120u << 16, kWheelDown = 0xFF88u << 16;

struct TSentEvent {
    uint8_t Vk;
    bool KeyUp;
    // Lets EXPECT_EQ compare whole event vectors, so a wrong order fails just as a missing event
    // does.
    bool operator==(const TSentEvent& o) const { return Vk == o.Vk && KeyUp == o.KeyUp; }
};
// GoogleTest finds this operator when it prints a mismatch. The cast to int matters: a uint8_t
// would be streamed as a character, not as a hex code.
std::ostream& operator<<(std::ostream& os, const TSentEvent& e) {
    return os << std::hex << int(e.Vk) << (e.KeyUp ? " up" : " down");
}
TSentEvent Down(uint8_t vk) {
    return {vk, false};
}
TSentEvent Up(uint8_t vk) {
    return {vk, true};
}

int g_eventObject;
// The address of a dummy object serves as a handle that is non-null and recognisable; the object's
// value is not used.
void* const kEvent = &g_eventObject;

class TFakePlatform final : public IHookPlatform {
public:
    bool screenFound = true;
    int zhiYeTianFuResult = 1;
    int32_t zhiYe = 3, tianFu = 1;
    std::set<std::string> holding;  // expressions that hold
    std::set<int> keysDown;         // modifiers held
    std::vector<void*> openAnswers; // answers of successive opens; kEvent once used up
    int screenReads = 0;
    int modifierReads = 0;
    int opens = 0;
    std::function<void()> duringScreenRead, duringCheck; // what happens meanwhile elsewhere
    std::vector<std::string> checked;
    std::vector<uint8_t> focusFlags;
    std::vector<TSentEvent> sent;
    std::vector<void*> signalled;

    bool ReadScreen(TCellTable&) noexcept override {
        ++screenReads;
        if (duringScreenRead) duringScreenRead();
        return screenFound;
    }
    int GetZhiYeTianFu(const TCellTable&, int32_t* z, int32_t* t) noexcept override {
        *z = zhiYe;
        *t = tianFu;
        return zhiYeTianFuResult;
    }
    int CheckCondition(const TCellTable&, const char* expression, uint8_t focusCast) noexcept override {
        checked.emplace_back(expression);
        focusFlags.push_back(focusCast);
        if (duringCheck) duringCheck();
        return holding.count(expression) ? 1 : 0;
    }
    TModifierKeys ReadModifierKeys() noexcept override {
        ++modifierReads;
        return {keysDown.count(0x10) != 0, keysDown.count(0x11) != 0, keysDown.count(0x12) != 0};
    }
    void SendKeyEvent(uint8_t vk, bool keyUp) noexcept override { sent.push_back({vk, keyUp}); }
    void* OpenSpellEvent() noexcept override {
        void* answer = opens < static_cast<int>(openAnswers.size()) ? openAnswers[opens] : kEvent;
        ++opens;
        return answer;
    }
    void SetSpellEvent(void* event) noexcept override { signalled.push_back(event); }
};

// The name is spelled as byte escapes, so the test does not depend on the encoding the source file
// is compiled with.
const char kCycleName[] = "\xB2\xE2\xCA\xD4"; // 测试 in GBK

// Gives each test its own table with one cycle and its own platform. The hook rules receive the
// platform as an argument but reach the table and the spell record through global pointers, which
// some tests swap or compare.
class DecisionTest : public testing::Test {
protected:
    TCycleTableFixture table;
    TFakePlatform platform;

    void SetUp() override {
        // Class 3, talent 1, cycle 0: F5 casts SHIFT + 1 on "A", 2 on "B".
        table.SetCycle(3, 1, 0, MakeKey(kF5), kCycleName,
                       {{"A", 1, MakeKey('1', 1)}, {"B", 2, MakeKey('2')}});
        // A pattern that is not zero makes every write visible, including a write of zeros.
        // SpellRecordUntouched relies on it.
        std::memset(&table.Spell(), 0xAA, sizeof(TYPE_SPELLINFO));
    }

    // Compares raw bytes with a second record filled the same way, so even a write to a single
    // padding byte counts as a change.
    bool SpellRecordUntouched() {
        TYPE_SPELLINFO untouched;
        std::memset(&untouched, 0xAA, sizeof untouched);
        return std::memcmp(&table.Spell(), &untouched, sizeof untouched) == 0;
    }

    // Looks at the results of a decision, not at the way to it: screen reads and checked
    // conditions are left to the caller, since some undecided keys cost a read. The counters run
    // from the start of the test, so call this before the first decision that publishes something.
    void ExpectNothingDecided() {
        EXPECT_TRUE(platform.sent.empty());
        EXPECT_TRUE(SpellRecordUntouched());
        EXPECT_EQ(platform.opens, 0);
        EXPECT_TRUE(platform.signalled.empty());
    }

    // The defaults form a wheel-up message that the rule acts on, so a test can spoil one argument
    // and see the call ignored. The caller must choose `time` with the debounce in mind: a call
    // less than 60 ms from the previous one is dropped.
    void Wheel(uint32_t time, uint32_t wParam = kWheelUp, uint32_t removing = 0, int code = 0,
               uint32_t message = kWheelMessage) {
        DecideMouseHook(platform, TMouseHookCall{code, removing, message, wParam, 0x01000100, time});
    }
};

TEST_F(DecisionTest, KeyboardRuleDecidesOnlyOnFirstKeyDownsWithAScanCode) {
    // Corvane keys that would match if the rule let them through.
    table.SetCycle(3, 1, 1, MakeKey(kShift, 1), "s", {{"A", 1, MakeKey('S')}});
    table.SetCycle(3, 1, 2, MakeKey(kCtrl, 0, 1), "c", {{"A", 1, MakeKey('C')}});
    table.SetCycle(3, 1, 3, MakeKey(kAlt, 0, 0, 1), "a", {{"A", 1, MakeKey('M')}});
    // Each row but the first two breaks one condition of the rule. The second row has a set bit
    // above the low word, and 0x10074 must still be taken as 0x74.
    const struct {
        const char* what;
        int code;
        uint32_t vk;
        uint32_t flags;
        int held;
        bool decides;
    } cases[] = {
        {"first key-down", 0, kF5, kF5Down, 0, true},
        {"high bits of wParam ignored", 0, 0x10000u | kF5, kF5Down, 0, true},
        {"only looked at", 3, kF5, kF5Down, 0, false},
        {"scan code 0, as the keys we send", 0, kF5, 0x00000001, 0, false},
        {"auto-repeat", 0, kF5, 0x403F0001, 0, false},
        {"key-up", 0, kF5, 0xC03F0001, 0, false},
        {"lone Shift", 0, kShift, 0x002A0001, kShift, false},
        {"lone Ctrl", 0, kCtrl, 0x001D0001, kCtrl, false},
        {"lone Alt", 0, kAlt, 0x20380001, kAlt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new platform per row starts the counters at 0, so the checks below are about this one
        // call.
        TFakePlatform fresh;
        fresh.holding = {"A"};
        // A `held` of 0 means that no modifier is down. The lone modifier rows report the pressed
        // key itself as held, as the system would, so they match the combinations entered above.
        if (c.held) fresh.keysDown = {c.held};
        EXPECT_EQ(DecideKeyboardHook(fresh, c.code, c.vk, c.flags), c.decides);
        // A rejected call must stop before the screen is read, not merely end without a key.
        EXPECT_EQ(fresh.screenReads, c.decides ? 1 : 0);
        EXPECT_EQ(fresh.sent.empty(), !c.decides);
    }
}

TEST_F(DecisionTest, KeyboardRuleSendsTheChosenKeyAndSwallowsTheKeyDown) {
    platform.holding = {"A"};
    // The result true means that the key-down is swallowed, so the program with the focus sees the
    // sent keys instead of F5.
    EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    const std::vector<TSentEvent> expected = {Down(kShift), Down('1'), Up('1'), Up(kShift)};
    EXPECT_EQ(platform.sent, expected);
    // The key-up of the pressed key passes on.
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, 0xC03F0001));
    // The count is still four: the key-up neither decided again nor released anything a second
    // time.
    EXPECT_EQ(platform.sent.size(), expected.size());
}

// Modifiers go down in the order Shift, Ctrl, Alt and come up in reverse, so the key itself is
// pressed and released while all of them are down.
TEST(SendCycleKey, ModifiersGoDownBeforeAndUpAfterTheKey) {
    const struct {
        TYPE_HOTKEY key;
        std::vector<TSentEvent> events;
    } cases[] = {
        {MakeKey('Q'), {Down('Q'), Up('Q')}},
        {MakeKey('1', 1), {Down(kShift), Down('1'), Up('1'), Up(kShift)}},
        {MakeKey(kF1, 1, 1, 1),
         {Down(kShift), Down(kCtrl), Down(kAlt), Down(kF1), Up(kF1), Up(kAlt), Up(kCtrl), Up(kShift)}},
        // A table written by anyone: any nonzero flag counts, only the low byte of the key is sent.
        {MakeKey(0x1A5, 0, 7), {Down(kCtrl), Down(0xA5), Up(0xA5), Up(kCtrl)}},
    };
    for (const auto& c : cases) {
        TFakePlatform platform;
        SendCycleKey(platform, c.key);
        // The key's trace text names the failing row.
        EXPECT_EQ(platform.sent, c.events) << GetHotkeyText(c.key).Text;
    }
}

// A pressed combination must match in all its modifiers. With Ctrl held, F5 is the key of cycle 1
// and no longer that of cycle 0; with Shift, or with Ctrl and Alt together, it belongs to no cycle
// and passes on. The held Ctrl is not released around the sent 9, as the expected events show.
TEST_F(DecisionTest, HeldModifiersMakeAnotherCombination) {
    table.SetCycle(3, 1, 1, MakeKey(kF5, 0, 1), "ctrl", {{"A", 9, MakeKey('9')}});
    platform.holding = {"A"};
    const struct {
        std::set<int> held;
        bool decides;
        std::vector<TSentEvent> events;
    } cases[] = {
        {{}, true, {Down(kShift), Down('1'), Up('1'), Up(kShift)}},
        {{kCtrl}, true, {Down('9'), Up('9')}},
        {{kShift}, false, {}},
        {{kCtrl, kAlt}, false, {}},
    };
    for (const auto& c : cases) {
        // The platform is shared by the rows, so what the previous row recorded has to be cleared
        // by hand.
        platform.keysDown = c.held;
        platform.sent.clear();
        platform.screenReads = 0;
        EXPECT_EQ(DecideKeyboardHook(platform, 0, kF5, kF5Down), c.decides) << c.held.size();
        EXPECT_EQ(platform.sent, c.events);
        // A combination that is no Corvane key anywhere never costs a screen read.
        EXPECT_EQ(platform.screenReads, c.decides ? 1 : 0);
    }
}

TEST_F(DecisionTest, LowestCycleOfTheShownTreeDecidesWhereverTheKeyWasFound) {
    // Replaces the key of the fixture's cycle 0, so that in the shown tree F5 first appears at
    // cycle 4.
    table.SetCycle(3, 1, 0, MakeKey(kF1), kCycleName, {{"A", 1, MakeKey('1')}});
    // The search meets this record first, at class 0. It only proves that F5 is in the table
    // somewhere; its key 0 must not be sent, because the screen shows class 3, talent 1.
    table.SetCycle(0, 0, 0, MakeKey(kF5), "other class", {{"A", 1, MakeKey('0')}});
    table.SetCycle(3, 1, 4, MakeKey(kF5), "four", {{"A", 4, MakeKey('4')}});
    table.SetCycle(3, 1, 7, MakeKey(kF5), "seven", {{"A", 7, MakeKey('7')}});
    platform.holding = {"A"};
    // Cycles 4 and 7 of the shown tree both have F5 and a condition that holds. The lower number
    // wins.
    EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), MakeKey('4'));
    EXPECT_STREQ(table.Spell().CycleName, "four");
    EXPECT_EQ(table.Spell().ConditionIndex, 4);
    // The search stopped at the first record with the key.
    EXPECT_EQ(g_nLastZhiYe, 0);
    // The remembered position is that of the record found by the search, 0/0/0, and not 3/1/4,
    // which decided.
    EXPECT_EQ(g_nLastTianFu, 0);
    EXPECT_EQ(g_nLastCycle, 0);
}

TEST_F(DecisionTest, CorvaneKeyOfAnotherClassOrTreePassesOn) {
    platform.holding = {"A", "B"};
    // The first pair differs from the fixture's tree in the class, the other two in the talent.
    const struct { int32_t zhiYe, tianFu; } shown[] = {{5, 1}, {3, 0}, {3, 2}};
    for (const auto& s : shown) {
        platform.zhiYe = s.zhiYe;
        platform.tianFu = s.tianFu;
        EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    }
    // F5 is in the table, so each of the three presses costs a screen read before the shown tree
    // turns out not to have it.
    EXPECT_EQ(platform.screenReads, 3);
    EXPECT_TRUE(platform.checked.empty());
    ExpectNothingDecided();
}

// A condition may hold and carry an empty key. The step is then published and signalled like any
// other, but there is nothing to send, so the pressed key is not swallowed.
TEST_F(DecisionTest, IdleStepPublishesButSendsNothing) {
    table.SetCycle(3, 1, 0, MakeKey(kF5), kCycleName, {{"A", 1, MakeKey('1')}, {"W", 7, TYPE_HOTKEY{}}});
    platform.holding = {"W"};
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    EXPECT_TRUE(platform.sent.empty());
    // Index 7 and the signal tell such a step apart from a decision in which nothing held; that
    // one leaves the record alone.
    EXPECT_EQ(table.Spell().ConditionIndex, 7);
    EXPECT_EQ(table.Spell().SpellKey, TYPE_HOTKEY{});
    EXPECT_EQ(platform.signalled, std::vector<void*>{kEvent});
}

TEST_F(DecisionTest, StatusRecordIsWrittenWhole) {
    TYPE_CONDITION& entry = table.Record(3, 1, 0).Conditions[1];
    entry.SpellKey.Padding[0] = 0x5A; // the key is copied with all 16 bytes
    platform.holding = {"B"};
    const TYPE_HOTKEY result = GetCycleKey(platform, MakeKey(kF5));
    // The comparison is by bytes so that the marked padding byte counts as well.
    EXPECT_EQ(std::memcmp(&result, &entry.SpellKey, sizeof result), 0);

    // Starts as zeros, while the real record was filled with 0xAA. The two can only be equal if
    // the decision also overwrites the rest of the name after its NUL and the fields' unused
    // bytes.
    TYPE_SPELLINFO expected{};
    expected.ZhiYe = 3;
    expected.TianFu = 1;
    std::strcpy(expected.CycleName, kCycleName);
    expected.ConditionIndex = 2;
    expected.SpellKey = entry.SpellKey;
    EXPECT_EQ(std::memcmp(&table.Spell(), &expected, sizeof expected), 0);
}

TEST_F(DecisionTest, TextFieldsWithoutNulAreReadWithinTheirSize) {
    TYPE_CYCLEINFO& record = table.Record(3, 1, 0);
    std::memset(record.CycleName, 'N', sizeof record.CycleName);
    // The bytes differ from the name's, so reading past the end of the name would show up as a P
    // in the published text.
    std::memset(record.Padding, 'P', sizeof record.Padding);
    for (TYPE_CONDITION& entry : record.Conditions) {
        // No NUL anywhere: an unbounded read would run on into the index and the key.
        std::memset(&entry, 'x', sizeof entry);
        // The fill above also overwrote the key, so a usable one has to be put back.
        entry.SpellKey = MakeKey('1');
    }
    record.Conditions[0].ConditionIndex = 5;
    // The condition holds only if the expression arrives cut to exactly 255 characters; one more
    // or one fewer would not be found in the set.
    platform.holding = {std::string(255, 'x')};
    EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), MakeKey('1'));
    // An ASSERT, because the next line reads element 0 and must not run on an empty vector.
    ASSERT_EQ(platform.checked.size(), 1u);
    EXPECT_EQ(platform.checked[0].size(), 255u);
    // The published name is cut to 63 characters, followed by a NUL.
    EXPECT_EQ(std::string(table.Spell().CycleName), std::string(63, 'N'));
    EXPECT_EQ(table.Spell().ConditionIndex, 5);
}

TEST_F(DecisionTest, ConditionsAreTriedInOrderUntilOneHolds) {
    // The flag belongs to the cycle, not to a single condition, and must reach each CheckCondition
    // call unchanged.
    table.Record(3, 1, 0).FocusCast = 1;
    const struct {
        std::set<std::string> holding;
        std::vector<std::string> checked;
        TYPE_HOTKEY key;
    } cases[] = {
        {{"A", "B"}, {"A"}, MakeKey('1', 1)},
        {{"B"}, {"A", "B"}, MakeKey('2')},
        {{}, {"A", "B"}, TYPE_HOTKEY{}}, // the empty third entry ends the list
    };
    for (const auto& c : cases) {
        platform.checked.clear();
        platform.focusFlags.clear();
        platform.holding = c.holding;
        // In the first row A holds, so B is not even asked; in the second A fails and B decides.
        EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), c.key);
        EXPECT_EQ(platform.checked, c.checked);
        EXPECT_EQ(platform.focusFlags, std::vector<uint8_t>(c.checked.size(), 1));
    }
    // Two of the three rows chose a step, and each of those signalled once.
    EXPECT_EQ(platform.signalled.size(), 2u);
}

TEST_F(DecisionTest, FullConditionListEndsAfterItsLastEntry) {
    TYPE_CYCLEINFO& record = table.Record(3, 1, 0);
    for (int i = 0; i < CONDITION_COUNT; ++i) {
        // Gives every entry a non-empty expression, so no empty entry ends the list early and only
        // the array's size can stop the loop.
        std::snprintf(record.Conditions[i].Expression, 256, "C%d", i + 1);
        record.Conditions[i].ConditionIndex = i + 1;
        record.Conditions[i].SpellKey = MakeKey('A' + i % 26);
    }
    // Nothing holds yet, so all 100 expressions are asked and the loop must end there without
    // reading a 101st entry.
    EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), TYPE_HOTKEY{});
    EXPECT_EQ(platform.checked.size(), 100u);
    // Has to come before the decision below, which opens the event and writes the record.
    ExpectNothingDecided();

    platform.holding = {"C100"};
    // For the last entry i is 99, and 99 % 26 is 21, which gives the key V.
    EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), MakeKey('A' + 99 % 26));
    EXPECT_EQ(table.Spell().ConditionIndex, 100);
}

TEST_F(DecisionTest, EventIsOpenedOnFirstUseAndRetriedAfterAFailedOpen) {
    platform.holding = {"A"};
    platform.openAnswers = {nullptr, kEvent};
    // The failed open does not cost the player the key: the choice is still returned.
    EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), MakeKey('1', 1));
    EXPECT_EQ(table.Spell().ConditionIndex, 1); // written although nobody can be told
    EXPECT_EQ(platform.opens, 1);
    EXPECT_TRUE(platform.signalled.empty());

    GetCycleKey(platform, MakeKey(kF5));
    // The failure was not remembered, so the second decision opens again and gets kEvent.
    EXPECT_EQ(platform.opens, 2);
    GetCycleKey(platform, MakeKey(kF5));
    // From here on the handle is kept: the third decision signals without another open.
    EXPECT_EQ(platform.opens, 2);
    EXPECT_EQ(platform.signalled, (std::vector<void*>{kEvent, kEvent}));

    // A decision in which no condition holds does not touch the event.
    platform.holding.clear();
    GetCycleKey(platform, MakeKey(kF5));
    EXPECT_EQ(platform.signalled.size(), 2u);
}

TEST_F(DecisionTest, ScreenWithoutUsableStateGivesNothing) {
    platform.holding = {"A"};
    // The rows cover a screen that cannot be read, a reader that reports failure, and a reader
    // that reports success with numbers outside the table. In the last group an unchecked index
    // would address memory before or after the table. The lowest int32_t is written as a
    // subtraction because 2147483648 does not fit in an int.
    const struct {
        const char* what;
        bool found;
        int result;
        int32_t zhiYe, tianFu;
    } cases[] = {
        {"no marker", false, 1, 3, 1},
        {"class or talent out of range", true, 0, 12, 1},
        // The reader's word is not trusted with the table's bounds.
        {"class 10 reported valid", true, 1, 10, 1},
        {"talent 3 reported valid", true, 1, 3, 3},
        {"negative class reported valid", true, 1, -1, 1},
        {"negative talent reported valid", true, 1, 3, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.screenFound = c.found;
        platform.zhiYeTianFuResult = c.result;
        platform.zhiYe = c.zhiYe;
        platform.tianFu = c.tianFu;
        EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
        EXPECT_TRUE(platform.checked.empty());
        // The platform is not reset between the rows, so anything decided in one of them would
        // still show here.
        ExpectNothingDecided();
    }
}

TEST_F(DecisionTest, ProcessWithoutAViewDoesNothing) {
    platform.holding = {"A"};
    TYPE_CYCLEINFO* const tableView = g_pAllTianFuMem;
    TYPE_SPELLINFO* const spellView = g_pSpellInfoMem;
    TYPE_RELOADGEN* const reloadView = g_pReloadGenMem;
    const struct {
        TYPE_CYCLEINFO* table;
        TYPE_SPELLINFO* spell;
        TYPE_RELOADGEN* reload;
    } cases[] = {{nullptr, spellView, reloadView},
                 {tableView, nullptr, reloadView},
                 {tableView, spellView, nullptr},
                 {nullptr, nullptr, nullptr}};
    uint32_t time = 1000;
    for (const auto& c : cases) {
        g_pAllTianFuMem = c.table;
        g_pSpellInfoMem = c.spell;
        g_pReloadGenMem = c.reload;
        EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
        Wheel(time += 100);
        EXPECT_EQ(platform.screenReads, 0);
        ExpectNothingDecided();
    }
}

TEST_F(DecisionTest, KeyOfNoCorvaneKeyPassesBeforeAnyPlatformCall) {
    table.SetCycle(0, 0, 0, MakeKey(VK_WHEEL_UP), "wheel", {{"A", 1, MakeKey('W')}});
    platform.holding = {"A"};
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, 'W', kOtherDown));
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF1, kOtherDown));
    EXPECT_EQ(GetCycleKey(platform, MakeKey('W')), TYPE_HOTKEY{});
    Wheel(1000, kWheelDown);
    EXPECT_EQ(platform.modifierReads, 0);
    ExpectNothingDecided();
    // A Corvane key's virtual key with other modifiers is read in full and matches nothing.
    platform.keysDown = {kShift};
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    Wheel(2000, kWheelUp);
    EXPECT_EQ(platform.modifierReads, 2);
    EXPECT_EQ(platform.screenReads, 0);
    ExpectNothingDecided();
}

TEST_F(DecisionTest, CorvaneKeysFollowEveryMarkedWriteOfTheTable) {
    platform.holding = {"A"};
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF1, kOtherDown));
    EXPECT_EQ(platform.modifierReads, 0);
    table.SetCycle(3, 1, 1, MakeKey(kF1), "f1", {{"A", 1, MakeKey('3')}});
    EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF1, kOtherDown));
    EXPECT_EQ(platform.sent, (std::vector<TSentEvent>{Down('3'), Up('3')}));
    table.Record(3, 1, 0).CorvaneKey = MakeKey(0);
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    EXPECT_EQ(platform.modifierReads, 1) << "F5 is no Corvane key any more";
}

TEST_F(DecisionTest, TableWrittenWithoutTheMarkIsReadAsItStands) {
    platform.holding = {"A"};
    ASSERT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    // Another program moves F5 from cycle 0 to cycle 2 and marks nothing.
    TYPE_CYCLEINFO* const records = g_pAllTianFuMem;
    records[GetCycleRecordIndex(3, 1, 0)].CorvaneKey = MakeKey(0);
    TYPE_CYCLEINFO& moved = records[GetCycleRecordIndex(3, 1, 2)];
    moved.CorvaneKey = MakeKey(kF5);
    std::strcpy(moved.Conditions[0].Expression, "A");
    moved.Conditions[0].SpellKey = MakeKey('7');
    g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = -1;
    platform.sent.clear();
    EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
    EXPECT_EQ(platform.sent, (std::vector<TSentEvent>{Down('7'), Up('7')}));
    EXPECT_EQ(g_nLastCycle, 2);
}

TEST_F(DecisionTest, KeyPassesAsPressedWhileAReloadWrites) {
    platform.holding = {"A"};
    {
        const TReloadWriting writing(table.Reload());
        EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
        EXPECT_EQ(GetCycleKey(platform, MakeKey(kF5)), TYPE_HOTKEY{});
        EXPECT_EQ(platform.modifierReads, 0);
        EXPECT_EQ(platform.screenReads, 0);
        ExpectNothingDecided();
    }
    EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
}

TEST_F(DecisionTest, DecisionThatAReloadOvertookSendsNothing) {
    platform.holding = {"A"};
    std::unique_ptr<TReloadWriting> writing;
    const auto reloadRuns = [&] { TReloadWriting reload(table.Reload()); };
    const auto reloadStarts = [&] { writing = std::make_unique<TReloadWriting>(table.Reload()); };
    const struct {
        const char* what;
        std::function<void()> TFakePlatform::*phase;
        std::function<void()> meanwhile;
    } cases[] = {
        {"a whole reload during the screen read", &TFakePlatform::duringScreenRead, reloadRuns},
        {"a whole reload during a condition", &TFakePlatform::duringCheck, reloadRuns},
        {"a reload still writing when the entry is taken", &TFakePlatform::duringCheck, reloadStarts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.*c.phase = c.meanwhile;
        EXPECT_FALSE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
        EXPECT_EQ(platform.checked, std::vector<std::string>{"A"});
        ExpectNothingDecided();
        platform.*c.phase = nullptr;
        platform.checked.clear();
        writing.reset();
    }
    EXPECT_TRUE(DecideKeyboardHook(platform, 0, kF5, kF5Down));
}

TEST_F(DecisionTest, CachedPositionIsTestedBeforeTheSearch) {
    // F5 now exists at 0/0/0 and at 3/1/0. A search ends at the first, so a position still at
    // 3/1/0 afterwards shows that the remembered record was used without a search.
    table.SetCycle(0, 0, 0, MakeKey(kF5), "first", {});
    table.SetCycle(2, 2, 9, MakeKey(kF1), "f1", {});
    const struct {
        const char* what;
        int32_t before[3];
        TYPE_HOTKEY pressed;
        int32_t after[3];
    } cases[] = {
        {"fresh process searches", {-1, -1, -1}, MakeKey(kF5), {0, 0, 0}},
        {"cached record still has the key", {3, 1, 0}, MakeKey(kF5), {3, 1, 0}},
        {"cached record has another key", {2, 2, 9}, MakeKey(kF5), {0, 0, 0}},
        {"stale position out of range", {12, 5, 99}, MakeKey(kF1), {2, 2, 9}},
        {"no Corvane key leaves it", {3, 1, 0}, MakeKey('Z'), {3, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_nLastZhiYe = c.before[0];
        g_nLastTianFu = c.before[1];
        g_nLastCycle = c.before[2];
        // The returned key is of no interest; the test follows the remembered position alone. In
        // the out-of-range row 12/5/99 must be rejected before it is used as an index, and the
        // search then finds F1 at 2/2/9.
        GetCycleKey(platform, c.pressed);
        EXPECT_EQ(g_nLastZhiYe, c.after[0]);
        EXPECT_EQ(g_nLastTianFu, c.after[1]);
        EXPECT_EQ(g_nLastCycle, c.after[2]);
    }
}

TEST(DecisionOnNewTable, NoPressedKeyIsACorvaneKey) {
    // A newly created table is all zero bytes: no key of the keyboard or the wheel, with any
    // modifiers, may match one of its records.
    TCycleTableFixture table;
    TFakePlatform platform;
    platform.holding = {"A"};
    // The three low bits of `mods` are the three modifier flags, so 0 to 7 covers each
    // combination. The inner loop runs from 1 to 0xFF and then jumps to the wheel codes. It leaves
    // out 0, which does equal the key of an empty record and has its own test below.
    for (uint32_t mods = 0; mods < 8; ++mods)
        for (uint32_t vk = 1; vk <= 0xFFFB; vk = vk == 0xFF ? VK_WHEEL_UP : vk + 1) {
            const TYPE_HOTKEY pressed{
                mods & 1, (mods >> 1) & 1, (mods >> 2) & 1, static_cast<uint16_t>(vk), {}};
            // An ASSERT ends the test at the first match instead of reporting thousands of them.
            ASSERT_EQ(GetCycleKey(platform, pressed), TYPE_HOTKEY{}) << vk;
        }
    EXPECT_EQ(platform.screenReads, 0);
    EXPECT_TRUE(platform.sent.empty());
    // Still the value for "no position yet": not one of the searches found a record.
    EXPECT_EQ(g_nLastZhiYe, -1);
}

TEST_F(DecisionTest, PressedCombinationWithoutKeyGivesNothing) {
    // Every empty record "has" the empty combination; it must still decide nothing.
    platform.holding = {"A"};
    EXPECT_EQ(GetCycleKey(platform, TYPE_HOTKEY{}), TYPE_HOTKEY{});
    // The flags describe a first key-down with scan code 1, so the keyboard rule lets the call
    // through and the missing key itself has to stop it.
    EXPECT_FALSE(DecideKeyboardHook(platform, 0, 0, 0x00010001));
    EXPECT_TRUE(platform.checked.empty());
    ExpectNothingDecided();
}

// A message acts if it is at least 60 ms away from the one before it, and an ignored message moves
// the reference time too. That is why the steady stream acts once: 1060 is measured against 1030,
// not 1000. The distance is taken modulo 2^32 in either direction: from 0xFFFFFFF0 to 0x0000000E
// is 30 ms, and 0xFFFFFF00 is 256 ms from 0.
TEST_F(DecisionTest, WheelMessagesAreDebouncedByMessageTime) {
    table.SetCycle(3, 1, 0, MakeKey(VK_WHEEL_UP), kCycleName, {{"A", 1, MakeKey('1')}});
    platform.holding = {"A"};
    const struct {
        const char* what;
        std::vector<uint32_t> times;
        int acted;
    } cases[] = {
        {"steady stream 30 ms apart", {1000, 1030, 1060, 1090, 1120}, 1},
        {"60 ms apart", {1000, 1060, 1120}, 3},
        {"59 ms apart", {1000, 1059}, 1},
        {"each message peeked twice", {1000, 1000, 1100, 1100}, 2},
        {"within 60 ms of load time 0", {30, 90}, 1},
        {"earlier time counts by distance", {2000, 1970, 1900}, 2},
        {"30 ms across the sign bit", {0x7FFFFFF0u, 0x8000000Eu}, 1},
        {"30 ms across the wrap", {0xFFFFFF00u, 0xFFFFFFF0u, 0x0000000Eu}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the value the process starts with, so the first time of each row is measured
        // from 0.
        g_dwLastWheelTime = 0;
        platform.sent.clear();
        for (uint32_t t : c.times) Wheel(t);
        // Each message acted on sends two events, 1 down and 1 up.
        EXPECT_EQ(platform.sent.size(), 2u * c.acted);
    }
}

// Only the sign of the delta counts, not its size: 1 is up like 120, while 0x8000 (-32768) and 0
// are down. Modifiers come from the keys held. The low word 0xFFFF has the message's own Shift and
// Ctrl bits set, yet the plain wheel-down cycle decides.
TEST_F(DecisionTest, WheelDirectionAndModifiers) {
    table.SetCycle(3, 1, 0, MakeKey(VK_WHEEL_UP), "up", {{"A", 1, MakeKey('U')}});
    table.SetCycle(3, 1, 1, MakeKey(VK_WHEEL_DOWN), "down", {{"A", 1, MakeKey('D')}});
    table.SetCycle(3, 1, 2, MakeKey(VK_WHEEL_UP, 1), "shift up", {{"A", 1, MakeKey('S')}});
    platform.holding = {"A"};
    const struct {
        uint32_t wParam;
        std::set<int> held;
        uint8_t sent;
    } cases[] = {
        {kWheelUp, {}, 'U'},       {1u << 16, {}, 'U'},    {kWheelDown, {}, 'D'},
        {0x8000u << 16, {}, 'D'},  {0x0000FFFFu, {}, 'D'}, // delta 0, whatever the low word holds
        {kWheelUp, {kShift}, 'S'},
    };
    uint32_t time = 1000;
    for (const auto& c : cases) {
        platform.sent.clear();
        platform.keysDown = c.held;
        // Each row is 100 ms after the one before, so the debounce drops none.
        Wheel(time += 100, c.wParam);
        EXPECT_EQ(platform.sent, (std::vector<TSentEvent>{Down(c.sent), Up(c.sent)})) << std::hex << c.wParam;
    }
}

TEST_F(DecisionTest, WheelRuleActsOnlyOnPeekedWheelMessages) {
    table.SetCycle(3, 1, 0, MakeKey(VK_WHEEL_UP), kCycleName, {{"A", 1, MakeKey('1')}});
    platform.holding = {"A"};
    // All calls below are 500 ms away from this, so it is not the debounce that stops the first
    // four.
    g_dwLastWheelTime = 500;
    Wheel(1000, kWheelUp, 0, 3);         // only looked at
    Wheel(1000, kWheelUp, 1);            // being removed from the queue
    Wheel(1000, kWheelUp, 0, 0, 0x0200); // a mouse move
    Wheel(1000, kWheelUp, 0, 0, 0x0100); // a key-down
    EXPECT_EQ(g_dwLastWheelTime, 500u);  // none of them moved the reference time
    EXPECT_EQ(platform.screenReads, 0);
    // Has the same time as the ignored calls. Had one of them moved the reference to 1000, the
    // distance would be 0 and this message would be dropped.
    Wheel(1000);
    EXPECT_EQ(platform.sent.size(), 2u);
}

// A key of 0 gives EmptyStr even with modifiers set. The text lists Ctrl, Alt, Shift, unlike the
// order in which they are sent. The low byte of the key is printed as a character, so 0x174
// becomes 0x74, a lower-case t.
TEST(HotkeyText, TraceForm) {
    const struct {
        TYPE_HOTKEY key;
        const char* text;
    } cases[] = {
        {MakeKey(0, 1, 1, 1), "EmptyStr"},  {MakeKey('A'), "A"},
        {MakeKey('1', 1), "SHIFT + 1"},     {MakeKey('Q', 1, 1, 1), "CTRL + ALT + SHIFT + Q"},
        {MakeKey(0x174, 0, 2), "CTRL + t"},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetHotkeyText(c.key).Text, c.text);
}

} // namespace
