// The sample class data of tests/fixtures/classdata served by the test update server under the
// item names the update run asks for. Header-only, without GoogleTest (the demo driver uses it).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "support/fixture_path.h"
#include "update_server.h"

inline void ServeSampleClassData(TTestUpdateServer& server) {
    for (const char* item : {"LR.INI", "ZS.INI", "SM.INI", "DZ.INI", "FS.INI", "SS.INI", "MS.INI", "QS.INI",
                             "DK.INI", "XD.INI"}) {
        std::ifstream in(FixturePath(std::string("classdata/") + item), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        server.SetItem(item, bytes.str());
    }
}
