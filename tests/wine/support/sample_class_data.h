// The sample class data of tests/fixtures/classdata served by the test update server under the
// item names the update run asks for. Header-only, without GoogleTest (the demo driver uses it).
#pragma once

#include <string>

#include "shared/class_table.h"
#include "support/file_bytes.h"
#include "support/fixture_path.h"
#include "update_server.h"

inline void ServeSampleClassData(TTestUpdateServer& server) {
    for (const auto& entry : g_ClassCodes)
        server.SetItem(entry.ItemName,
                       ReadFileBytes(FixturePath(std::string("classdata/") + entry.ItemName)));
}
