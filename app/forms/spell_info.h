// TSpellInfo: the status thread. It waits for the event "BRAMWELD", resets it, copies the status
// record from its read-only view of "BRAMWELD_SPELL", hands the copy to the GUI thread
// (Synchronize), which shows it in pStatusBar's four panels, and waits until it is shown.
// The thread's own code touches no window. Works with spell_info.cpp.
#pragma once

#include "shared/records.h"
#include "shared/win32_handle.h"
#include "ui/status_bar.h"
#include "ui/thread.h"

class TSpellInfo : public TThread {
public:
    TSpellInfo();
    // Stops the wait and waits for the thread: the window it shows into goes with it.
    ~TSpellInfo() override;

    // Where the records are shown; set before the thread is resumed.
    TStatusBar* pStatusBar = nullptr;

protected:
    void Execute() override;

private:
    TUniqueHandle m_hStop;
};

// Pellmark's read-only view of the status record, mapped by the status thread; null until then.
extern const volatile TYPE_SPELLINFO* g_pSpellInfoMem;
