// The ten classes: index (the add-on's class cell, the cycle table's first index), code,
// display name, class-data block name and update-server item.
#pragma once

#include "records.h"

struct TYPE_CLASSCODE {
    const char* Code;      // "LR"
    const char* Name;      // 猎人
    const char* BlockName; // "BRAMWELD_LR"
    const char* ItemName;  // "LR.INI"
};

extern const TYPE_CLASSCODE g_ClassCodes[ZHIYE_COUNT];

// The class's entry, or null for an index outside 0 to 9.
const TYPE_CLASSCODE* FindClassCode(int nZhiYe);
