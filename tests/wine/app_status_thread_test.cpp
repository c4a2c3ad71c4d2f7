// The status thread of the main window (TSpellInfo) over the status record and the event: a record
// that a decision writes while the thread hands the one before it to the GUI thread is shown as
// well, without another key.
#include <gtest/gtest.h>

#include <cstring>

#include "app/forms/spell_info.h"
#include "shared/object_names.h"
#include "support/class_slots.h"
#include "ui/form.h"
#include "ui/status_bar.h"
#include "wine/support/raw_input.h"

namespace {

// A record of class 0 (its sample class data), as a decision writes it.
void WriteRecord(TYPE_SPELLINFO* section, int32_t conditionIndex) {
    TYPE_SPELLINFO info{};
    info.ZhiYe = 0;
    info.TianFu = 0;
    std::strcpy(info.CycleName, "野兽单体循环");
    info.ConditionIndex = conditionIndex;
    info.SpellKey = TYPE_HOTKEY{0, 0, 0, '1', {}};
    std::memcpy(section, &info, sizeof info);
}

} // namespace

TEST(StatusThread, RecordWrittenWhileTheLastOneIsShownIsShownToo) {
    TUniqueHandle section(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SPELLINFO_SIZE, SPELLINFO_NAME));
    ASSERT_TRUE(section);
    TUniqueView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_TRUE(view);
    TUniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, SPELL_EVENT_NAME));
    ASSERT_TRUE(event);
    ResetEvent(event.Get());
    TClassSlots slots;
    ASSERT_TRUE(slots.PutSample(0));
    TForm form(TFormParams{"TarnwickStatusThreadTest", "status", 400, 200});
    TStatusBar bar(&form, 1);
    bar.SetPanels({90, 100, 100, 50});

    auto* thread = new TSpellInfo;
    thread->pStatusBar = &bar;
    thread->Resume();
    auto* record = view.As<TYPE_SPELLINFO>();
    WriteRecord(record, 1);
    SetEvent(event.Get());
    // The thread has copied the first record when its hand-over waits in this thread's queue.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE), WAIT_OBJECT_0);
    WriteRecord(record, 2);
    SetEvent(event.Get());
    EXPECT_TRUE(PumpMessagesUntil([&] { return bar.PanelText(3) == "条件2"; }, 3000)) << bar.PanelText(3);
    EXPECT_EQ(bar.PanelText(2), "按键: 1");
    delete thread;
}
