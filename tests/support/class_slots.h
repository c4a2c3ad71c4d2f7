// Test helper: class data put into the main window's class reader slots. Each class text goes into
// a test block of its own (a unique name, so that test programs running side by side under one
// Wine server never share one), a reader is opened on it as Pellmark opens its readers, and the
// slot g_pZhiYeIni[index] lends it. All slots are emptied again at the end.
#pragma once

#include <memory>
#include <string>

#include "app/class_readers.h"
#include "shared/class_table.h"
#include "support/fixture_path.h"
#include "support/ini_block.h"
#include "support/temp_dir.h"

class TClassSlots {
public:
    TClassSlots() { ResetZhiYeIni(); }
    ~TClassSlots() { ResetZhiYeIni(); }
    TClassSlots(const TClassSlots&) = delete;
    TClassSlots& operator=(const TClassSlots&) = delete;

    // Gives class index the class text; the reader it gets, or null when the open failed.
    CRWINIFILE* Put(int index, const std::string& text) {
        TSlot& slot = m_Slots[index];
        slot.Reader.reset();
        slot.Block = std::make_unique<TTestBlock>(text);
        slot.Reader = std::make_unique<CRWINIFILE>();
        g_pZhiYeIni[index] =
            OpenTestBlock(*slot.Reader, slot.Block->Name()) == 1 ? slot.Reader.get() : nullptr;
        return g_pZhiYeIni[index];
    }
    // Gives class index its sample class data from tests/fixtures/classdata.
    CRWINIFILE* PutSample(int index) {
        return Put(index,
                   ReadFileBytes(FixturePath(std::string("classdata/") + g_ClassCodes[index].ItemName)));
    }
    // Every class its sample class data.
    void PutAllSamples() {
        for (int i = 0; i < ZHIYE_COUNT; ++i) PutSample(i);
    }

private:
    struct TSlot {
        std::unique_ptr<TTestBlock> Block;
        std::unique_ptr<CRWINIFILE> Reader;
    };
    TSlot m_Slots[ZHIYE_COUNT];
};
