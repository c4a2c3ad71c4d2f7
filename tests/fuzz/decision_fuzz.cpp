// Fuzzes the two hook rules over arbitrary cycle-table records, screen answers and pressed keys.
// The table and the status record are heap blocks of their exact sizes, so that any read or write
// past them is caught; the fake CheckCondition reads its expression up to the NUL. The records are
// written as a reload writes them (between the generation's marks), by a writer that marks
// nothing, or by a reload that is still writing; the key view must answer as a search of the
// table does whenever the writes were marked.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "corvane_key_view.h"
#include "decision.h"
#include "pindle_state.h"
#include "reload_generation.h"

namespace {

// Only the address is used: OpenSpellEvent hands it out and SetSpellEvent checks that the same
// pointer comes back.
int g_eventObject;

// Remembers a filled record, so that GetZhiYeTianFu can steer a decision to it and the end of the
// run can zero it.
struct TWritten {
    int index;
    int32_t zhiYe, tianFu;
};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

class TFuzzPlatform final : public IHookPlatform {
public:
    TFuzzPlatform(FuzzedDataProvider& in, const std::vector<TWritten>& written)
        : m_in(in),
          m_written(written) {}
    int sentThisCall = 0;
    bool viewMissing =
        false; // then a decision must not reach the platform at all (no view, or a reload writes)

    bool ReadScreen(TCellTable&) noexcept override {
        Check(!viewMissing);
        return m_in.ConsumeIntegralInRange(0, 7) != 0;
    }
    int GetZhiYeTianFu(const TCellTable&, int32_t* zhiYe, int32_t* tianFu) noexcept override {
        if (!m_written.empty() && m_in.ConsumeBool()) {
            const TWritten& w = m_written[m_in.ConsumeIntegralInRange<size_t>(0, m_written.size() - 1)];
            *zhiYe = w.zhiYe;
            *tianFu = w.tianFu;
        } else {
            *zhiYe = m_in.ConsumeIntegral<int32_t>();
            *tianFu = m_in.ConsumeIntegral<int32_t>();
        }
        return m_in.ConsumeIntegralInRange(0, 7) != 0;
    }
    int CheckCondition(const TCellTable&, const char* expression, uint8_t) noexcept override {
        Check(std::strlen(expression) <= 255);
        return m_in.ConsumeIntegralInRange(0, 3) == 0;
    }
    TModifierKeys ReadModifierKeys() noexcept override {
        const bool shift = m_in.ConsumeIntegralInRange(0, 3) == 0;
        const bool ctrl = m_in.ConsumeIntegralInRange(0, 3) == 0;
        return {shift, ctrl, m_in.ConsumeIntegralInRange(0, 3) == 0};
    }
    void SendKeyEvent(uint8_t, bool) noexcept override {
        Check(!viewMissing);
        Check(++sentThisCall <= 8);
    }
    void* OpenSpellEvent() noexcept override {
        Check(!viewMissing);
        return m_in.ConsumeBool() ? &g_eventObject : nullptr;
    }
    void SetSpellEvent(void* event) noexcept override { Check(event == &g_eventObject); }

private:
    FuzzedDataProvider& m_in;
    const std::vector<TWritten>& m_written;
};

TYPE_CYCLEINFO* Table() {
    // Allocated once and shared by all inputs, as it takes 8305200 bytes; each input therefore has
    // to leave it zeroed for the next.
    static auto* table =
        static_cast<TYPE_CYCLEINFO*>(std::calloc(CYCLE_RECORD_COUNT, sizeof(TYPE_CYCLEINFO)));
    return table;
}

TYPE_SPELLINFO* Spell() {
    static auto* spell = static_cast<TYPE_SPELLINFO*>(std::malloc(sizeof(TYPE_SPELLINFO)));
    return spell;
}

// Keys from a small alphabet, so that pressed keys and stored Corvane keys meet.
uint16_t SomeKey(FuzzedDataProvider& in) {
    const uint16_t keys[] = {0, 0x10, 0x41, 0x42, 0x74, VK_WHEEL_UP, VK_WHEEL_DOWN};
    return in.ConsumeBool() ? in.ConsumeIntegral<uint16_t>() : keys[in.ConsumeIntegralInRange(0, 6)];
}

// One record filled with the input's bytes over and over (no NUL unless the input has one).
TWritten WriteRecord(FuzzedDataProvider& in) {
    // Half the picks are record 299, the last, where running past the record also leaves the heap
    // block.
    const int index =
        in.ConsumeBool() ? CYCLE_RECORD_COUNT - 1 : in.ConsumeIntegralInRange(0, CYCLE_RECORD_COUNT - 1);
    std::vector<uint8_t> pattern = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 600));
    // An empty pattern would leave filled at 0, and doubling 0 would never end the loop below.
    if (pattern.empty()) pattern.push_back('x');
    auto* bytes = reinterpret_cast<uint8_t*>(&Table()[index]);
    const size_t size = sizeof(TYPE_CYCLEINFO);
    size_t filled = std::min(pattern.size(), size);
    std::memcpy(bytes, pattern.data(), filled);
    // Each pass copies the filled front behind itself. A 600-byte pattern takes six passes to
    // reach 27684 bytes, the last one copying the remaining 8484.
    for (; filled < size; filled *= 2) std::memcpy(bytes + filled, bytes, std::min(filled, size - filled));
    // Pattern bytes would rarely equal a pressed combination, so half the records get flags of 0
    // or 1 and a likelier key.
    if (in.ConsumeBool()) {
        TYPE_HOTKEY& key = Table()[index].CorvaneKey;
        key.Shift = in.ConsumeBool();
        key.Ctrl = in.ConsumeBool();
        key.Alt = in.ConsumeBool();
        key.VKey = SomeKey(in);
    }
    const int32_t zhiYe = index / (TIANFU_COUNT * CYCLE_COUNT);
    // Undoes GetCycleRecordIndex: 299 gives class 9 and talent 29 % 3 = 2.
    return {index, zhiYe, (index / CYCLE_COUNT) % TIANFU_COUNT};
}

void RunOneCall(FuzzedDataProvider& in, TFuzzPlatform& platform) {
    platform.sentThisCall = 0;
    if (in.ConsumeBool()) {
        const int code = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(0, 3);
        const uint16_t vk = SomeKey(in);
        const uint32_t flags = in.ConsumeIntegral<uint32_t>();
        const bool discarded = DecideKeyboardHook(platform, code, vk, flags);
        // Holds in both directions: a discarded key must have sent something, and a key passed on
        // must have sent nothing.
        Check(discarded == (platform.sentThisCall > 0));
    } else {
        TMouseHookCall call{};
        call.Code = in.ConsumeIntegralInRange(-1, 3);
        call.Removing = in.ConsumeIntegralInRange(0, 1);
        call.Message = in.ConsumeBool() ? 0x020A : in.ConsumeIntegral<uint32_t>();
        call.WParam = in.ConsumeIntegral<uint32_t>();
        call.LParam = in.ConsumeIntegral<uint32_t>();
        call.Time = in.ConsumeIntegral<uint32_t>();
        DecideMouseHook(platform, call);
    }
}

// The view's answers against a search of the table, for the written keys and a few others.
void CheckKeyView(FuzzedDataProvider& in, const std::vector<TWritten>& written) {
    std::vector<TYPE_HOTKEY> keys;
    for (const TWritten& w : written) keys.push_back(Table()[w.index].CorvaneKey);
    for (int i = 0; i < 4; ++i)
        keys.push_back(TYPE_HOTKEY{in.ConsumeIntegralInRange<uint32_t>(0, 1),
                                   in.ConsumeIntegralInRange<uint32_t>(0, 1),
                                   in.ConsumeIntegralInRange<uint32_t>(0, 1),
                                   SomeKey(in),
                                   {}});
    for (const TYPE_HOTKEY& key : keys) {
        int32_t first = -1;
        bool used = false;
        for (int32_t r = 0; r < CYCLE_RECORD_COUNT; ++r) {
            const TYPE_HOTKEY& stored = Table()[r].CorvaneKey;
            if (first < 0 && stored == key) first = r;
            used =
                used || (stored.VKey == key.VKey && stored.Shift <= 1 && stored.Ctrl <= 1 && stored.Alt <= 1);
        }
        Check(g_CorvaneKeyView.Find(key) == (key.Shift <= 1 && key.Ctrl <= 1 && key.Alt <= 1 ? first : -1));
        Check(g_CorvaneKeyView.UsesVKey(key.VKey) == used);
    }
}

void CheckStatusRecord(const TYPE_SPELLINFO& before) {
    const TYPE_SPELLINFO& after = *Spell();
    // An untouched record still holds 0xFF bytes, which read as indexes of -1 and a name without a
    // NUL. A changed one must therefore have had all three replaced by valid values.
    if (std::memcmp(&before, &after, sizeof after) == 0) return;
    Check(after.ZhiYe >= 0 && after.ZhiYe < ZHIYE_COUNT);
    Check(after.TianFu >= 0 && after.TianFu < TIANFU_COUNT);
    Check(std::memchr(after.CycleName, '\0', sizeof after.CycleName) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static TYPE_RELOADGEN reload{};
    // 0: as a reload writes, 1: marked nothing, 2: a reload is still writing
    const int writer = in.ConsumeIntegralInRange(0, 3) % 3;
    std::vector<TWritten> written;
    {
        std::unique_ptr<TReloadWriting> marks;
        if (writer == 0) marks = std::make_unique<TReloadWriting>(reload);
        const int records = in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < records; ++i) written.push_back(WriteRecord(in));
    }
    std::unique_ptr<TReloadWriting> stillWriting;
    if (writer == 2) stillWriting = std::make_unique<TReloadWriting>(reload);
    const uint32_t generation = ReadReloadGeneration(reload);
    if (writer == 0 && g_CorvaneKeyView.Update(Table(), reload, generation)) CheckKeyView(in, written);

    const int views = in.ConsumeIntegralInRange(0, 7);
    g_pAllTianFuMem = views == 1 ? nullptr : Table();
    g_pSpellInfoMem = views == 2 ? nullptr : Spell();
    g_pReloadGenMem = views == 3 ? nullptr : &reload;
    g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = -1;
    g_dwLastWheelTime = 0;
    g_hSpellEvent = nullptr;
    std::memset(Spell(), 0xFF, sizeof(TYPE_SPELLINFO));
    const TYPE_SPELLINFO before = *Spell();

    TFuzzPlatform platform(in, written);
    platform.viewMissing = !g_pAllTianFuMem || !g_pSpellInfoMem || !g_pReloadGenMem || writer == 2;
    for (int calls = 0; calls < 16 && in.remaining_bytes() > 0; ++calls) RunOneCall(in, platform);

    if (g_pSpellInfoMem) CheckStatusRecord(before);
    stillWriting.reset();
    const TReloadWriting clearing(reload);
    for (const TWritten& w : written) std::memset(&Table()[w.index], 0, sizeof(TYPE_CYCLEINFO));
    return 0;
}
