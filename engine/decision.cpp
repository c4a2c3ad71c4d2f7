// The decision behind the two hooks (see decision.h). The cycle table is shared memory that any
// process may have written: every text is read within its field, every index within its range.
#include "decision.h"

#include <cstdio>
#include <cstring>

#include "pindle_state.h"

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

bool CachedPositionMatches(const TYPE_HOTKEY& pressed) {
    const int32_t z = g_nLastZhiYe, t = g_nLastTianFu, c = g_nLastCycle;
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
                    g_nLastZhiYe = z;
                    g_nLastTianFu = t;
                    g_nLastCycle = c;
                    return true;
                }
    return false;
}

bool IsCorvaneKey(const TYPE_HOTKEY& pressed) {
    if (!CachedPositionMatches(pressed) && !SearchCorvaneKey(pressed)) {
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

// The first entry whose condition holds, or null. Each expression goes to CheckCondition as a
// bounded copy: the table's field need not hold a NUL.
const TYPE_CONDITION* FindHoldingCondition(IHookPlatform& platform, const TYPE_CYCLEINFO& record) {
    const uint8_t focusCast = record.FocusCast;
    for (const TYPE_CONDITION& entry : record.Conditions) {
        char expression[sizeof entry.Expression];
        CopyBounded(expression, entry.Expression);
        if (expression[0] == '\0') return nullptr;
        DebugTrace("Condition: %s", expression);
        if (platform.CheckCondition(expression, focusCast)) {
            DebugTrace("Condition Success: %s", expression);
            return &entry;
        }
        DebugTrace("Condition Fail: %s", expression);
    }
    return nullptr;
}

// Opened at the first record written; a failed open leaves the handle null, so the next record
// written tries again.
void SignalSpellEvent(IHookPlatform& platform) {
    if (!g_hSpellEvent) g_hSpellEvent = platform.OpenSpellEvent();
    DebugTrace("SetEvent..................");
    if (g_hSpellEvent) platform.SetSpellEvent(g_hSpellEvent);
}

// Built in full on the stack and copied in one piece: Pellmark may read the section at any time.
void PublishChoice(int32_t zhiYe, int32_t tianFu, const TYPE_CYCLEINFO& record, int32_t conditionIndex,
                   const TYPE_HOTKEY& spellKey) {
    TYPE_SPELLINFO info{};
    info.ZhiYe = zhiYe;
    info.TianFu = tianFu;
    CopyBounded(info.CycleName, record.CycleName);
    info.ConditionIndex = conditionIndex;
    info.SpellKey = spellKey;
    std::memcpy(g_pSpellInfoMem, &info, sizeof info);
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
    const uint32_t diff = time - g_dwLastWheelTime;
    const uint32_t distance = (diff & 0x80000000u) ? 0u - diff : diff;
    g_dwLastWheelTime = time;
    return distance >= kWheelDebounceMs;
}

} // namespace

TYPE_HOTKEY GetCycleKey(IHookPlatform& platform, TYPE_HOTKEY pressed) noexcept {
    const TYPE_HOTKEY none{};
    // Without both views this process can neither read cycles nor publish a choice.
    if (!g_pAllTianFuMem || !g_pSpellInfoMem) return none;
    if (!IsCorvaneKey(pressed)) return none;
    if (!platform.ReadScreen()) return none;
    if (pressed.VKey == 0) return none;
    int32_t zhiYe = -1, tianFu = -1;
    if (!platform.GetZhiYeTianFu(&zhiYe, &tianFu)) return none;
    if (!InRange(zhiYe, ZHIYE_COUNT) || !InRange(tianFu, TIANFU_COUNT)) return none;
    const int32_t cycle = FindCycle(zhiYe, tianFu, pressed);
    if (cycle < 0) return none;
    const TYPE_CYCLEINFO& record = CycleRecord(zhiYe, tianFu, cycle);
    const TYPE_CONDITION* entry = FindHoldingCondition(platform, record);
    if (!entry) return none;
    // One read of the entry, so that the record and the key sent agree during a reload.
    const TYPE_HOTKEY spellKey = entry->SpellKey;
    PublishChoice(zhiYe, tianFu, record, entry->ConditionIndex, spellKey);
    SignalSpellEvent(platform);
    return spellKey;
}

bool DecideKeyboardHook(IHookPlatform& platform, int code, uint32_t vk, uint32_t flags) noexcept {
    if (code == kHcNoRemove) return false;
    // Scan code 0: our own keys from SendCycleKey, which must not decide again.
    if (((flags >> 16) & 0xFF) == 0) return false;
    if (flags & (1u << 30)) return false; // auto-repeat and key-up
    const auto vKey = static_cast<uint16_t>(vk & 0xFFFF);
    if (vKey == kVkShift || vKey == kVkControl || vKey == kVkMenu) return false;
    const TYPE_HOTKEY result = GetCycleKey(platform, PressedCombination(platform, vKey));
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
    const TYPE_HOTKEY pressed = PressedCombination(platform, delta > 0 ? VK_WHEEL_UP : VK_WHEEL_DOWN);
    const TYPE_HOTKEY result = GetCycleKey(platform, pressed);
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
