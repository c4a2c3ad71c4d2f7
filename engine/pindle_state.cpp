// Pindle's per-process globals, the class-data block names and the trace sink.
#include "pindle_state.h"

#include <cstring>

#include "shared/class_table.h"

char g_szModuleDir[260] = {};
TYPE_CYCLEINFO* g_pAllTianFuMem = nullptr;
TYPE_SPELLINFO* g_pSpellInfoMem = nullptr;
// Indices count from 0, so -1 marks no hit yet.
int32_t g_nLastZhiYe = -1, g_nLastTianFu = -1, g_nLastCycle = -1;
// 24 rows of 24 cells, stored row by row.
uint32_t g_CellTable[576] = {};
int32_t g_nMarkerX = 0, g_nMarkerY = 0;
uint32_t g_dwLastWheelTime = 0;
void* g_hSpellEvent = nullptr;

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
