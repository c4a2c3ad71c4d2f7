// The status thread (see spell_info.h). The copy is guarded by copying until two copies in a
// row are equal (CopySpellInfo), since Pindle writes the record without a lock from any hooked
// process.
#include "spell_info.h"

#include "app/status_texts.h"
#include "shared/object_names.h"

const volatile TYPE_SPELLINFO* g_pSpellInfoMem = nullptr;

namespace {

// The view stays mapped until the process ends, as its one reader expects.
TUniqueHandle g_hSpellInfoSection;
TUniqueView g_SpellInfoView;

// One status record in the bar's four panels; a record that gives no texts changes nothing.
void ShowSpellInfo(TStatusBar& bar, const TYPE_SPELLINFO& info) {
    TStatusTexts texts;
    if (!BuildStatusTexts(info, texts)) return;
    for (int i = 0; i < 4; ++i) bar.SetPanelText(i, texts.Panel[i]);
}

bool MapSpellInfo() {
    if (g_pSpellInfoMem) return true;
    g_hSpellInfoSection.Reset(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, SPELLINFO_SIZE, SPELLINFO_NAME));
    if (!g_hSpellInfoSection) return false;
    g_SpellInfoView.Reset(MapViewOfFile(g_hSpellInfoSection.Get(), FILE_MAP_READ, 0, 0, 0));
    if (!g_SpellInfoView) return false;
    g_pSpellInfoMem = g_SpellInfoView.As<const volatile TYPE_SPELLINFO>();
    return true;
}

} // namespace

TSpellInfo::TSpellInfo() : m_hStop(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

TSpellInfo::~TSpellInfo() {
    if (m_hStop) SetEvent(m_hStop.Get());
    WaitFor();
}

void TSpellInfo::Execute() {
    if (!MapSpellInfo()) return;
    TUniqueHandle event(OpenEventA(EVENT_ALL_ACCESS, FALSE, SPELL_EVENT_NAME));
    if (!event) return;
    const HANDLE waits[2] = {event.Get(), m_hStop.Get()};
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
        // Reset before the copy: a record written from here on signals again and is shown next,
        // where a reset after the showing would swallow it until the next key.
        ResetEvent(event.Get());
        TYPE_SPELLINFO copy{};
        CopySpellInfo(g_pSpellInfoMem, copy);
        Synchronize([&] {
            if (pStatusBar) ShowSpellInfo(*pStatusBar, copy);
        });
    }
}
