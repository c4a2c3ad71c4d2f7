// Section and key names of KEYSET.INI and of the class data, and the building of the numbered key
// names and the composite class section names. Pindle and Pellmark both use these, so that the
// engine and the settings window find the same entries.
#pragma once

#include <cstddef>
#include <string>

constexpr const char* KEYSET_FILE_NAME = "KEYSET.INI";

// KEYSET.INI, section MAIN
constexpr const char* SECTION_MAIN = "MAIN";
constexpr const char* KEY_WOW_PATH = "WowPath";
constexpr const char* KEY_LAST_EMPLOYMENT = "LastEmployment";
constexpr const char* KEY_LAST_TALENT = "LastTalent";
constexpr const char* KEY_SERVER_IP = "ServerIP";
constexpr const char* KEY_SERVER_PORT = "ServerPort";

// KEYSET.INI, the switch section (class name "-" cycle name); the other keys there are skill names
constexpr const char* KEY_FOCUS_CAST = "FocusCast";

// Class data: MAIN holds Employment and Talent1 to Talent3; a talent tree's section Cycle1 to
// Cycle10; a cycle's section Condition1, 2, ..., EnableFocusCast and Desc1, 2, ...
constexpr const char* KEY_EMPLOYMENT = "Employment";
constexpr const char* KEY_TALENT = "Talent";
constexpr const char* KEY_CYCLE = "Cycle";
constexpr const char* KEY_CONDITION = "Condition";
constexpr const char* KEY_ENABLE_FOCUS_CAST = "EnableFocusCast";
constexpr const char* KEY_DESC = "Desc";
constexpr const char* SKILL_IDLE = "IDLE"; // the skill name that means wait: nothing is sent

// word followed by n in decimal, no leading zeros ("Cycle10"); false (and out = "") when it does not
// fit in size - 1 bytes or n is negative. Nothing is written when out is null or size is 0.
bool BuildNumberedKey(char* out, size_t size, const char* word, int n);

// employment + "-" + name, joined as bytes; false (and out = "") when it does not fit in size - 1
// bytes. Nothing is written when out is null or size is 0.
bool BuildClassSectionName(char* out, size_t size, const char* employment, const char* name);

// The same for Pellmark's strings; "" when n is negative.
std::string BuildNumberedKey(const std::string& word, int n);
std::string BuildClassSectionName(const std::string& employment, const std::string& name);
