// Pindle's per-process globals, the class-data block names and the trace sink.
#include "pindle_state.h"

#include <cstring>

#include "shared/class_table.h"

char g_szModuleDir[260] = {};
TYPE_CYCLEINFO* g_pAllTianFuMem = nullptr;
TYPE_SPELLINFO* g_pSpellInfoMem = nullptr;
TYPE_RELOADGEN* g_pReloadGenMem = nullptr;
std::atomic<int32_t> g_nLastZhiYe{-1}, g_nLastTianFu{-1}, g_nLastCycle{-1};
std::atomic<uint32_t> g_dwLastWheelTime{0};
std::atomic<void*> g_hSpellEvent{nullptr};
TMarkerCache g_MarkerCache;

const char* GetZhiYeMemName(int nZhiYe) {
    const TYPE_CLASSCODE* code = FindClassCode(nZhiYe);
    return code ? code->BlockName : "";
}

// C:\Tools\a.dll becomes C:\Tools\, ready for a file name to be appended; a text without a
// backslash stays whole.
char* GetModuleDir() {
    char* last = std::strrchr(g_szModuleDir, '\\');
    if (last) last[1] = '\0';
    return g_szModuleDir;
}

void DebugTrace(const char*, ...) {}
