// Pindle's module life under Wine: a process that only loads and frees it lets it go; a process
// that calls an export keeps it, with one attach and one view of each section however often it
// loads and frees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shared/object_names.h"
#include "shared/records.h"
#include "wine/support/mapped_views.h"
#include "wine/support/wine_child.h"

namespace {

using Export = int(__stdcall*)();

bool PindleLoaded() {
    return GetModuleHandleA(PindlePath().c_str()) != nullptr;
}

// The mapped views of this process at least as large as the cycle table.
size_t CountTableSizedViews() {
    const std::vector<SIZE_T> sizes = MappedViewSizes();
    return static_cast<size_t>(
        std::count_if(sizes.begin(), sizes.end(), [](SIZE_T size) { return size >= CYCLE_TABLE_SIZE; }));
}

} // namespace

WINE_CHILD(load_only) {
    for (int i = 0; i < 3; ++i) {
        HMODULE pindle = LoadLibraryA(PindlePath().c_str());
        if (!pindle) return 10;
        FreeLibrary(pindle);
        if (PindleLoaded()) return 11 + i;
    }
    return 0;
}

WINE_CHILD(export_caller) {
    for (int i = 0; i < 1000; ++i) {
        HMODULE pindle = LoadLibraryA(PindlePath().c_str());
        if (!pindle) return 10;
        auto reload = reinterpret_cast<Export>(GetProcAddress(pindle, "ReloadAllZhiYe"));
        if (!reload) return 11;
        reload();
        FreeLibrary(pindle);
        if (!PindleLoaded()) return 12;
    }
    return CountTableSizedViews() == 1 ? 0 : 13;
}

TEST(PindleModule, AProcessThatOnlyLoadsAndFreesItUnloadsIt) {
    EXPECT_EQ(RunChild("load_only"), 0);
}

TEST(PindleModule, AProcessThatCallsAnExportKeepsItAndMapsTheTableOnce) {
    EXPECT_EQ(RunChild("export_caller", "", 120000), 0);
}
