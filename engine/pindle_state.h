// Pindle's per-process state that the portable core uses. Every process that loads Pindle has
// its own copy; nothing here is shared between processes (the views point at shared sections).
#pragma once

#include <cstdint>

#include "shared/records.h"

extern char g_szModuleDir[260];         // folder of Pindle's own file, with a trailing backslash
extern TYPE_CYCLEINFO* g_pAllTianFuMem; // view of "BRAMWELD_ALL", or null
extern TYPE_SPELLINFO* g_pSpellInfoMem; // view of "BRAMWELD_SPELL", or null
extern int32_t g_nLastZhiYe, g_nLastTianFu, g_nLastCycle; // position of the last Corvane key hit
extern uint32_t g_CellTable[576];
extern int32_t g_nMarkerX, g_nMarkerY; // cached screen marker; g_nMarkerX 0 = none
extern uint32_t g_dwLastWheelTime;     // message time of the last wheel message examined
extern void* g_hSpellEvent;            // the "BRAMWELD" event, null until opened; kept open

// Block name of class nZhiYe ("BRAMWELD_LR" for 0 ...), "" for any other index.
const char* GetZhiYeMemName(int nZhiYe);

// Cuts g_szModuleDir after its last backslash (the backslash stays) and returns it.
char* GetModuleDir();

// The trace sink: takes a printf-style format and does nothing.
void DebugTrace(const char* format, ...);

// Whether trace arguments that cost work to build (key texts) are built at all. The sink does
// nothing, and the decision runs on every key press of every hooked process.
constexpr bool TRACE_KEY_TEXTS = false;
