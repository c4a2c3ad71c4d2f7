// A cycle table, a status record and a reload generation owned by a test, installed as this
// process's views for the fixture's life; the decision's per-process state is saved and put back
// afterwards. The fixture writes the table as a reload does, between the generation's marks, so
// that the decision's view of the Corvane keys follows every change.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "pindle_state.h"
#include "reload_generation.h"
#include "shared/records.h"

// Points the process-wide table and spell pointers at memory owned by a fixture object, so a test
// can write cycles and spell status directly and the code under test reads them through its usual
// globals. Construction saves the globals and then resets them; destruction puts the saved values
// back. SetCycle fills records from rows of this struct, and MakeKey builds the keys that go into
// them.
struct TConditionRow {
    const char* Expression;
    int32_t ConditionIndex;
    TYPE_HOTKEY SpellKey;
};

class TCycleTableFixture {
public:
    TCycleTableFixture() : m_table(CYCLE_RECORD_COUNT) {
        // a generation that no earlier fixture of this process had, so that no view made for one
        // is taken for this table's
        static uint32_t generations = 0;
        generations += 1u << 20;
        m_reload.Generation = generations;
        g_pAllTianFuMem = m_table.data();
        g_pSpellInfoMem = &m_spell;
        g_pReloadGenMem = &m_reload;
        g_nLastZhiYe = g_nLastTianFu = g_nLastCycle = -1;
        g_dwLastWheelTime = 0;
        g_hSpellEvent = nullptr;
    }
    ~TCycleTableFixture() {
        g_pAllTianFuMem = m_saved.table;
        g_pSpellInfoMem = m_saved.spell;
        g_pReloadGenMem = m_saved.reload;
        g_nLastZhiYe = m_saved.zhiYe;
        g_nLastTianFu = m_saved.tianFu;
        g_nLastCycle = m_saved.cycle;
        g_dwLastWheelTime = m_saved.wheelTime;
        g_hSpellEvent = m_saved.event;
    }
    TCycleTableFixture(const TCycleTableFixture&) = delete;
    TCycleTableFixture& operator=(const TCycleTableFixture&) = delete;

    // A record to change: the generation moves on as after a reload.
    TYPE_CYCLEINFO& Record(int z, int t, int c) {
        const TReloadWriting writing(m_reload);
        return m_table[GetCycleRecordIndex(z, t, c)];
    }
    TYPE_SPELLINFO& Spell() { return m_spell; }
    TYPE_RELOADGEN& Reload() { return m_reload; }

    // Writes one cycle as the loader would: key, name, focus cast, entries packed from 0.
    TYPE_CYCLEINFO& SetCycle(int z, int t, int c, TYPE_HOTKEY corvaneKey, const char* name,
                             std::initializer_list<TConditionRow> conditions, uint8_t focusCast = 0) {
        TYPE_CYCLEINFO& record = Record(z, t, c);
        record.CorvaneKey = corvaneKey;
        // strncpy leaves the last byte alone; it stays zero from the table's initial clearing, so
        // a longer name is cut but still terminated.
        std::strncpy(record.CycleName, name, sizeof record.CycleName - 1);
        record.FocusCast = focusCast;
        int i = 0;
        // Entries past the end of the list are not cleared, so a second call for the same cycle
        // with fewer rows keeps the old tail. The list must fit in Conditions.
        for (const TConditionRow& row : conditions) {
            TYPE_CONDITION& entry = record.Conditions[i++];
            std::strncpy(entry.Expression, row.Expression, sizeof entry.Expression - 1);
            entry.ConditionIndex = row.ConditionIndex;
            entry.SpellKey = row.SpellKey;
        }
        return record;
    }

private:
    struct {
        TYPE_CYCLEINFO* table = g_pAllTianFuMem;
        TYPE_SPELLINFO* spell = g_pSpellInfoMem;
        TYPE_RELOADGEN* reload = g_pReloadGenMem;
        int32_t zhiYe = g_nLastZhiYe, tianFu = g_nLastTianFu, cycle = g_nLastCycle;
        uint32_t wheelTime = g_dwLastWheelTime;
        void* event = g_hSpellEvent;
    } m_saved;
    std::vector<TYPE_CYCLEINFO> m_table;
    TYPE_SPELLINFO m_spell{};
    TYPE_RELOADGEN m_reload{};
};

// The key code comes first here but fourth in the record: MakeKey(0x41, 0, 1) gives {0, 1, 0,
// 0x41, {0, 0}}, Ctrl with 0x41.
constexpr TYPE_HOTKEY MakeKey(uint16_t vKey, uint32_t shift = 0, uint32_t ctrl = 0, uint32_t alt = 0) {
    return TYPE_HOTKEY{shift, ctrl, alt, vKey, {0, 0}};
}
