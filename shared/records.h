// Record layouts that cross process boundaries: the cycle table ("BRAMWELD_ALL"), the status
// record ("BRAMWELD_SPELL"), the class-data blocks ("BRAMWELD_LR" ...) and the reload
// generation ("BRAMWELD_RELOAD"). Pindle and Pellmark compile this same header; every size and
// offset below is part of the shared-memory format.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t VK_WHEEL_UP = 0xFFFA;
constexpr uint16_t VK_WHEEL_DOWN = 0xFFFB;

constexpr int ZHIYE_COUNT = 10;      // classes
constexpr int TIANFU_COUNT = 3;      // talent trees per class
constexpr int CYCLE_COUNT = 10;      // cycles per talent tree
constexpr int CONDITION_COUNT = 100; // condition entries per cycle
constexpr int CYCLE_RECORD_COUNT = ZHIYE_COUNT * TIANFU_COUNT * CYCLE_COUNT;

// A key combination. Bytes 14 and 15 are padding: never read, never compared.
struct TYPE_HOTKEY {
    uint32_t Shift;
    uint32_t Ctrl;
    uint32_t Alt;
    uint16_t VKey; // 0 = no key
    uint8_t Padding[2];
};

inline bool operator==(const TYPE_HOTKEY& a, const TYPE_HOTKEY& b) {
    return a.Shift == b.Shift && a.Ctrl == b.Ctrl && a.Alt == b.Alt && a.VKey == b.VKey;
}
inline bool operator!=(const TYPE_HOTKEY& a, const TYPE_HOTKEY& b) {
    return !(a == b);
}

struct TYPE_CONDITION {
    char Expression[256]; // empty = the list ends here
    int32_t ConditionIndex;
    TYPE_HOTKEY SpellKey; // all zero for "IDLE"
};

struct TYPE_CYCLEINFO {
    TYPE_HOTKEY CorvaneKey;
    TYPE_CONDITION Conditions[CONDITION_COUNT];
    char CycleName[64];
    uint8_t FocusCast;
    uint8_t Padding[3];
};

struct TYPE_SPELLINFO {
    int32_t ZhiYe;
    int32_t TianFu;
    char CycleName[64];
    int32_t ConditionIndex;
    TYPE_HOTKEY SpellKey;
};

constexpr uint32_t ZHIYEMEM_SIZE = 65536;
constexpr uint32_t ZHIYEMEM_TEXT_SIZE = ZHIYEMEM_SIZE - 8;

struct TYPE_ZHIYEMEM {
    int32_t Valid;  // 0 = no text
    int32_t Length; // text bytes at offset 8
    char Text[ZHIYEMEM_TEXT_SIZE];
};

// The reload generation: ReloadAllZhiYe makes it odd before it writes the cycle table and even
// again when the table is whole; a decision reads it before and after it takes its entry, and
// acts only when it was even and did not move. Read and written as one 32-bit word.
struct TYPE_RELOADGEN {
    uint32_t Generation;
};

static_assert(sizeof(TYPE_HOTKEY) == 16);
static_assert(offsetof(TYPE_HOTKEY, Shift) == 0);
static_assert(offsetof(TYPE_HOTKEY, Ctrl) == 4);
static_assert(offsetof(TYPE_HOTKEY, Alt) == 8);
static_assert(offsetof(TYPE_HOTKEY, VKey) == 12);

static_assert(sizeof(TYPE_CONDITION) == 276);
static_assert(offsetof(TYPE_CONDITION, Expression) == 0);
static_assert(offsetof(TYPE_CONDITION, ConditionIndex) == 256);
static_assert(offsetof(TYPE_CONDITION, SpellKey) == 260);

static_assert(sizeof(TYPE_CYCLEINFO) == 27684);
static_assert(offsetof(TYPE_CYCLEINFO, CorvaneKey) == 0);
static_assert(offsetof(TYPE_CYCLEINFO, Conditions) == 16);
static_assert(offsetof(TYPE_CYCLEINFO, CycleName) == 27616);
static_assert(offsetof(TYPE_CYCLEINFO, FocusCast) == 27680);

static_assert(sizeof(TYPE_SPELLINFO) == 92);
static_assert(offsetof(TYPE_SPELLINFO, ZhiYe) == 0);
static_assert(offsetof(TYPE_SPELLINFO, TianFu) == 4);
static_assert(offsetof(TYPE_SPELLINFO, CycleName) == 8);
static_assert(offsetof(TYPE_SPELLINFO, ConditionIndex) == 72);
static_assert(offsetof(TYPE_SPELLINFO, SpellKey) == 76);

static_assert(sizeof(TYPE_ZHIYEMEM) == 65536);
static_assert(offsetof(TYPE_ZHIYEMEM, Valid) == 0);
static_assert(offsetof(TYPE_ZHIYEMEM, Length) == 4);
static_assert(offsetof(TYPE_ZHIYEMEM, Text) == 8);

constexpr uint32_t CYCLE_TABLE_SIZE = CYCLE_RECORD_COUNT * sizeof(TYPE_CYCLEINFO);
static_assert(CYCLE_TABLE_SIZE == 8305200);
constexpr uint32_t SPELLINFO_SIZE = sizeof(TYPE_SPELLINFO);
static_assert(sizeof(TYPE_RELOADGEN) == 4);
constexpr uint32_t RELOADGEN_SIZE = sizeof(TYPE_RELOADGEN);

// Record number of class z (0-9), talent index t (0-2) and cycle index c (0-9).
constexpr int GetCycleRecordIndex(int z, int t, int c) {
    return (z * TIANFU_COUNT + t) * CYCLE_COUNT + c;
}
static_assert(GetCycleRecordIndex(9, 2, 9) == 299);
static_assert(GetCycleRecordIndex(9, 2, 9) * sizeof(TYPE_CYCLEINFO) == 8277516);
