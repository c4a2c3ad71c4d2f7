// The decision behind the two hooks (see decision.h). The cycle table is shared memory that any
// process may have written: every text is read within its field, every index within its range.
#include "decision.h"

#include <cstdio>
#include <cstring>

#include "corvane_key_view.h"
#include "pindle_state.h"
#include "reload_generation.h"

namespace {

constexpr int kHcNoRemove = 3;
constexpr uint32_t kWmMouseWheel = 0x020A;
constexpr uint8_t kVkShift = 0x10;
constexpr uint8_t kVkControl = 0x11;
constexpr uint8_t kVkMenu = 0x12;
constexpr uint32_t kWheelDebounceMs = 60;

bool InRange(int32_t value, int32_t count) {
    return value >= 0 && value < count;
}

const TYPE_CYCLEINFO& CycleRecord(int32_t zhiYe, int32_t tianFu, int32_t cycle) {
    return g_pAllTianFuMem[GetCycleRecordIndex(zhiYe, tianFu, cycle)];
}

// Copies src up to its first NUL, at most N - 1 bytes, and always ends dst with a NUL.
template <size_t N, size_t M> void CopyBounded(char (&dst)[N], const char (&src)[M]) {
    constexpr size_t limit = N - 1 < M ? N - 1 : M;
    size_t n = 0;
    while (n < limit && src[n] != '\0') ++n;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// The reload generation of one decision's reads of the cycle table, and the key view that serves
// them (null when it cannot: then the table itself is searched).
struct TTableRead {
    uint32_t Generation;
    const TCorvaneKeyView* Keys;
};

// Starts a decision for a key of this virtual key and the reads of the cycle table behind it. False
// (the key passes as pressed) when this process lacks a view of a section, when a reload is
// writing the table, or when no Corvane key has this virtual key. A key without a virtual key
// never gives a key (the decision would end after the screen read), so it ends here already.
bool BeginDecision(TTableRead& read, uint16_t vKey) {
    // Without all three views this process can neither read whole cycles nor publish a choice.
    if (!g_pAllTianFuMem || !g_pSpellInfoMem || !g_pReloadGenMem || vKey == 0) return false;
    read.Generation = ReadReloadGeneration(*g_pReloadGenMem);
    if (IsReloadWriting(read.Generation)) return false;
    const bool current = g_CorvaneKeyView.Update(g_pAllTianFuMem, *g_pReloadGenMem, read.Generation);
    read.Keys = current ? &g_CorvaneKeyView : nullptr;
    return !read.Keys || read.Keys->UsesVKey(vKey);
}

void RememberPosition(int32_t z, int32_t t, int32_t c) {
    g_nLastZhiYe.store(z, std::memory_order_relaxed);
    g_nLastTianFu.store(t, std::memory_order_relaxed);
    g_nLastCycle.store(c, std::memory_order_relaxed);
}

bool CachedPositionMatches(const TYPE_HOTKEY& pressed) {
    const int32_t z = g_nLastZhiYe.load(std::memory_order_relaxed);
    const int32_t t = g_nLastTianFu.load(std::memory_order_relaxed);
    const int32_t c = g_nLastCycle.load(std::memory_order_relaxed);
    if (!InRange(z, ZHIYE_COUNT) || !InRange(t, TIANFU_COUNT) || !InRange(c, CYCLE_COUNT)) return false;
    if (CycleRecord(z, t, c).CorvaneKey != pressed) return false;
    DebugTrace("Simple found: ZhiYe=%d, TianFu=%d, Cycle=%d", z, t, c);
    return true;
}

// Finds the first record with this Corvane key and remembers its position.
bool SearchCorvaneKey(const TYPE_HOTKEY& pressed) {
    for (int32_t z = 0; z < ZHIYE_COUNT; ++z)
        for (int32_t t = 0; t < TIANFU_COUNT; ++t)
            for (int32_t c = 0; c < CYCLE_COUNT; ++c)
                if (CycleRecord(z, t, c).CorvaneKey == pressed) {
                    RememberPosition(z, t, c);
                    return true;
                }
    return false;
}

// The search through the key view; the record it names is read to confirm it, and a view that
// does not match the table (a writer that marked nothing) leaves the search to the table.
bool SearchCorvaneKey(const TYPE_HOTKEY& pressed, const TCorvaneKeyView& keys) {
    const int32_t i = keys.Find(pressed);
    if (i < 0) return false;
    if (g_pAllTianFuMem[i].CorvaneKey != pressed) return SearchCorvaneKey(pressed);
    RememberPosition(i / (TIANFU_COUNT * CYCLE_COUNT), i / CYCLE_COUNT % TIANFU_COUNT, i % CYCLE_COUNT);
    return true;
}

bool IsCorvaneKey(const TTableRead& read, const TYPE_HOTKEY& pressed) {
    if (!CachedPositionMatches(pressed) &&
        !(read.Keys ? SearchCorvaneKey(pressed, *read.Keys) : SearchCorvaneKey(pressed))) {
        if (TRACE_KEY_TEXTS) DebugTrace("GetCycleKey Fail: %s", GetHotkeyText(pressed).Text);
        return false;
    }
    if (TRACE_KEY_TEXTS) DebugTrace("GetCycleKey ok: %s", GetHotkeyText(pressed).Text);
    return true;
}

// The lowest cycle index of this class and talent tree with the pressed key, or -1.
int32_t FindCycle(int32_t zhiYe, int32_t tianFu, const TYPE_HOTKEY& pressed) {
    for (int32_t c = 0; c < CYCLE_COUNT; ++c) {
        const TYPE_HOTKEY key = CycleRecord(zhiYe, tianFu, c).CorvaneKey;
        if (TRACE_KEY_TEXTS)
            DebugTrace("CycleKey: %d, %d, %d, %s", zhiYe, tianFu, c, GetHotkeyText(key).Text);
        if (key == pressed) {
            DebugTrace(" CycleIndex=%d", c);
            return c;
        }
    }
    return -1;
}

// The first entry whose condition holds over cells, or null. Each expression goes to
// CheckCondition as a bounded copy: the table's field need not hold a NUL.
const TYPE_CONDITION* FindHoldingCondition(IHookPlatform& platform, const TCellTable& cells,
                                           const TYPE_CYCLEINFO& record) {
    const uint8_t focusCast = record.FocusCast;
    for (const TYPE_CONDITION& entry : record.Conditions) {
        char expression[sizeof entry.Expression];
        CopyBounded(expression, entry.Expression);
        if (expression[0] == '\0') return nullptr;
        DebugTrace("Condition: %s", expression);
        if (platform.CheckCondition(cells, expression, focusCast)) {
            DebugTrace("Condition Success: %s", expression);
            return &entry;
        }
        DebugTrace("Condition Fail: %s", expression);
    }
    return nullptr;
}

// Opened at the first record written; a failed open leaves the handle null, so the next record
// written tries again. Two threads that open it at once both keep theirs open (as every handle
// of the process is kept), and the one stored first serves from then on.
void SignalSpellEvent(IHookPlatform& platform) {
    void* event = g_hSpellEvent.load(std::memory_order_acquire);
    if (!event) {
        event = platform.OpenSpellEvent();
        void* none = nullptr;
        if (event && !g_hSpellEvent.compare_exchange_strong(none, event, std::memory_order_acq_rel))
            event = none;
    }
    DebugTrace("SetEvent..................");
    if (event) platform.SetSpellEvent(event);
}

// The choice as the status record holds it, built in full.
TYPE_SPELLINFO MakeSpellInfo(int32_t zhiYe, int32_t tianFu, const TYPE_CYCLEINFO& record,
                             const TYPE_CONDITION& entry) {
    TYPE_SPELLINFO info{};
    info.ZhiYe = zhiYe;
    info.TianFu = tianFu;
    CopyBounded(info.CycleName, record.CycleName);
    info.ConditionIndex = entry.ConditionIndex;
    info.SpellKey = entry.SpellKey;
    return info;
}

// All 92 bytes in one copy, a word at a time: Pellmark may read the section at any time, and
// other threads and processes may write it at the same moment.
void PublishChoice(const TYPE_SPELLINFO& info) {
    constexpr size_t kWords = sizeof info / sizeof(uint32_t);
    static_assert(sizeof info % sizeof(uint32_t) == 0);
    uint32_t words[kWords];
    std::memcpy(words, &info, sizeof info);
    auto* section = reinterpret_cast<uint32_t*>(g_pSpellInfoMem);
    for (size_t i = 0; i < kWords; ++i) __atomic_store_n(&section[i], words[i], __ATOMIC_RELAXED);
}

TYPE_HOTKEY PressedCombination(IHookPlatform& platform, uint16_t vKey) {
    const TModifierKeys held = platform.ReadModifierKeys();
    TYPE_HOTKEY pressed{};
    pressed.Shift = held.Shift ? 1 : 0;
    pressed.Ctrl = held.Ctrl ? 1 : 0;
    pressed.Alt = held.Alt ? 1 : 0;
    pressed.VKey = vKey;
    return pressed;
}

// Moves the reference time and tells whether this message lies far enough from the last one.
// The distance is taken modulo 2^32 so that message times crossing a wrap still compare by how
// far apart they are.
bool TakeWheelTime(uint32_t time) {
    const uint32_t diff = time - g_dwLastWheelTime.exchange(time, std::memory_order_relaxed);
    const uint32_t distance = (diff & 0x80000000u) ? 0u - diff : diff;
    return distance >= kWheelDebounceMs;
}

// Steps 2 to 10 of GetCycleKey, within the reads that BeginDecision started.
TYPE_HOTKEY DecideCycleKey(IHookPlatform& platform, const TTableRead& read, const TYPE_HOTKEY& pressed) {
    const TYPE_HOTKEY none{};
    if (!IsCorvaneKey(read, pressed)) return none;
    TCellTable cells;
    if (!platform.ReadScreen(cells)) return none;
    int32_t zhiYe = -1, tianFu = -1;
    if (!platform.GetZhiYeTianFu(cells, &zhiYe, &tianFu)) return none;
    if (!InRange(zhiYe, ZHIYE_COUNT) || !InRange(tianFu, TIANFU_COUNT)) return none;
    const int32_t cycle = FindCycle(zhiYe, tianFu, pressed);
    if (cycle < 0) return none;
    const TYPE_CYCLEINFO& record = CycleRecord(zhiYe, tianFu, cycle);
    const TYPE_CONDITION* entry = FindHoldingCondition(platform, cells, record);
    if (!entry) return none;
    const TYPE_SPELLINFO info = MakeSpellInfo(zhiYe, tianFu, record, *entry);
    // The entry is taken: it counts only when no reload wrote the table since the reads began.
    if (!ReloadGenerationHeld(*g_pReloadGenMem, read.Generation)) return none;
    PublishChoice(info);
    SignalSpellEvent(platform);
    return info.SpellKey;
}

} // namespace

TYPE_HOTKEY GetCycleKey(IHookPlatform& platform, TYPE_HOTKEY pressed) noexcept {
    TTableRead read;
    if (!BeginDecision(read, pressed.VKey)) return TYPE_HOTKEY{};
    return DecideCycleKey(platform, read, pressed);
}

bool DecideKeyboardHook(IHookPlatform& platform, int code, uint32_t vk, uint32_t flags) noexcept {
    if (code == kHcNoRemove) return false;
    // Scan code 0: our own keys from SendCycleKey, which must not decide again.
    if (((flags >> 16) & 0xFF) == 0) return false;
    if (flags & (1u << 30)) return false; // auto-repeat and key-up
    const auto vKey = static_cast<uint16_t>(vk & 0xFFFF);
    if (vKey == kVkShift || vKey == kVkControl || vKey == kVkMenu) return false;
    TTableRead read;
    if (!BeginDecision(read, vKey)) return false;
    const TYPE_HOTKEY result = DecideCycleKey(platform, read, PressedCombination(platform, vKey));
    if (result.VKey == 0) return false;
    SendCycleKey(platform, result);
    return true;
}

void DecideMouseHook(IHookPlatform& platform, const TMouseHookCall& call) noexcept {
    if (call.Code == kHcNoRemove) {
        DebugTrace("REMOVE Message \n");
        return;
    }
    if (call.Message != kWmMouseWheel || call.Removing != 0) return;
    DebugTrace("WM_MOUSEWHEEL - code : 0x%x wParam:0x%x lParam: 0x%x\n", kWmMouseWheel, call.WParam,
               call.LParam);
    if (!TakeWheelTime(call.Time)) return;
    const auto delta = static_cast<int16_t>(call.WParam >> 16);
    const uint16_t vKey = delta > 0 ? VK_WHEEL_UP : VK_WHEEL_DOWN;
    TTableRead read;
    if (!BeginDecision(read, vKey)) return;
    const TYPE_HOTKEY result = DecideCycleKey(platform, read, PressedCombination(platform, vKey));
    if (result.VKey != 0) SendCycleKey(platform, result);
}

void SendCycleKey(IHookPlatform& platform, const TYPE_HOTKEY& key) noexcept {
    const auto vk = static_cast<uint8_t>(key.VKey & 0xFF);
    if (key.Shift) platform.SendKeyEvent(kVkShift, false);
    if (key.Ctrl) platform.SendKeyEvent(kVkControl, false);
    if (key.Alt) platform.SendKeyEvent(kVkMenu, false);
    platform.SendKeyEvent(vk, false);
    platform.SendKeyEvent(vk, true);
    if (key.Alt) platform.SendKeyEvent(kVkMenu, true);
    if (key.Ctrl) platform.SendKeyEvent(kVkControl, true);
    if (key.Shift) platform.SendKeyEvent(kVkShift, true);
}

THotkeyText GetHotkeyText(const TYPE_HOTKEY& key) noexcept {
    THotkeyText text{};
    if (key.VKey == 0) {
        std::snprintf(text.Text, sizeof text.Text, "EmptyStr");
        return text;
    }
    std::snprintf(text.Text, sizeof text.Text, "%s%s%s%c", key.Ctrl ? "CTRL + " : "", key.Alt ? "ALT + " : "",
                  key.Shift ? "SHIFT + " : "", static_cast<char>(key.VKey & 0xFF));
    return text;
}
