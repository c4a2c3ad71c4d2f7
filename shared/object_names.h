// Names of the kernel objects that cross processes.
#pragma once

constexpr const char* MUTEX_NAME = "WOW_QARNE";           // single instance of Pellmark
constexpr const char* SPELL_EVENT_NAME = "BRAMWELD";      // manual-reset event: a status record was written
constexpr const char* CYCLE_TABLE_NAME = "BRAMWELD_ALL";  // section of TYPE_CYCLEINFO[300]
constexpr const char* SPELLINFO_NAME = "BRAMWELD_SPELL";  // section of one TYPE_SPELLINFO
constexpr const char* RELOADGEN_NAME = "BRAMWELD_RELOAD"; // section of one TYPE_RELOADGEN
