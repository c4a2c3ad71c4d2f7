// Sections of Pindle's names made too small by another program, in a Wine session of their own
// (nothing else may have made them first): Pindle maps neither, its reload and its decision do
// nothing, and the processes that load it go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shared/object_names.h"
#include "wine/support/mapped_views.h"
#include "wine/support/raw_input.h"
#include "wine/support/wine_child.h"

namespace {

using Export = int(__stdcall*)();

constexpr DWORD kShortTable = 1u << 20; // far short of the cycle table
constexpr DWORD kShortSpell = 16;       // short of the 92-byte status record
const char kWindowClass[] = "TarnwickForeignSections";

LRESULT CALLBACK KeyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The mapped views of this process of exactly size bytes.
int CountViewsOfSize(SIZE_T size) {
    const std::vector<SIZE_T> sizes = MappedViewSizes();
    return static_cast<int>(std::count(sizes.begin(), sizes.end(), size));
}

} // namespace

// Child: makes both sections short, then loads Pindle, reloads, sets the hooks and types a key
// into its own window. The key must arrive, and the short sections stay as they were.
WINE_CHILD(short_sections) {
    TUniqueHandle table(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShortTable, CYCLE_TABLE_NAME));
    TUniqueHandle spell(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShortSpell, SPELLINFO_NAME));
    if (!table || !spell || GetLastError() == ERROR_ALREADY_EXISTS) return 10;

    TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
    if (!pindle) return 12;
    auto reload = reinterpret_cast<Export>(GetProcAddress(pindle.Get(), "ReloadAllZhiYe"));
    auto install = reinterpret_cast<Export>(GetProcAddress(pindle.Get(), "HGD_InstallHook"));
    auto uninstall = reinterpret_cast<Export>(GetProcAddress(pindle.Get(), "HGD_UninstallHook"));
    if (!reload || !install || !uninstall) return 13;
    if (reload() != 0) return 14;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = KeyWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, kWindowClass, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd) return 15;
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    PumpMessagesFor(200);
    if (install() != 0) return 16;
    KeyEvent(VK_F6, true);
    KeyEvent(VK_F6, false);
    PumpMessagesFor(500);
    uninstall();
    const auto seen = GetWindowLongPtrA(hwnd, GWLP_USERDATA);
    DestroyWindow(hwnd);
    if (seen != VK_F6) return 17;
    // This process maps nothing itself: a view of the short table can only be Pindle's.
    return CountViewsOfSize(kShortTable) == 0 ? 0 : 18;
}

TEST(ForeignSections, ShortSectionsOfPindlesNamesAreNotMappedAndNothingCrashes) {
    EXPECT_EQ(RunChild("short_sections"), 0);
}
