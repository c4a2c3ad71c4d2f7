// Pindle's hook exports under Wine: results, exports by name and ordinal, and hooks that really
// reach another process.
#include <gtest/gtest.h>

#include "wine/support/raw_input.h"
#include "wine/support/wine_child.h"

namespace {

using Export = int(__stdcall*)();

struct TPindleExports {
    TUniqueModule module{LoadLibraryA(PindlePath().c_str())};
    Export install = Find("HGD_InstallHook");
    Export uninstall = Find("HGD_UninstallHook");

    Export Find(const char* name) const {
        return module ? reinterpret_cast<Export>(GetProcAddress(module.Get(), name)) : nullptr;
    }
};

// Removes the hooks even when an assertion ends the test early.
struct TUninstallGuard {
    Export uninstall;
    ~TUninstallGuard() {
        if (uninstall) uninstall();
    }
};

} // namespace

// Child: takes messages for up to 2 s; 0 once Pindle has been loaded into it by a hook.
WINE_CHILD(hooked) {
    const auto postAndPump = [] {
        PostThreadMessageA(GetCurrentThreadId(), WM_USER, 0, 0); // a message each time, for the hooks
        PumpMessages();
    };
    const auto loaded = [] { return GetModuleHandleA("Pindle.dll") != nullptr; };
    return PumpMessagesUntil(loaded, 2000, postAndPump) ? 0 : 1;
}

TEST(HookExports, InstallTwiceThenUninstall) {
    TPindleExports pindle;
    ASSERT_TRUE(pindle.install && pindle.uninstall);
    TUninstallGuard guard{pindle.uninstall};
    EXPECT_EQ(pindle.install(), 0);
    EXPECT_EQ(pindle.install(), 0);
    EXPECT_EQ(pindle.uninstall(), 0);
    EXPECT_EQ(pindle.uninstall(), 0); // nothing left to remove
}

TEST(HookExports, ByNameAndByOrdinal) {
    TPindleExports pindle;
    ASSERT_TRUE(pindle.install && pindle.uninstall);
    EXPECT_EQ(reinterpret_cast<Export>(GetProcAddress(pindle.module.Get(), MAKEINTRESOURCEA(1))),
              pindle.install);
    EXPECT_EQ(reinterpret_cast<Export>(GetProcAddress(pindle.module.Get(), MAKEINTRESOURCEA(2))),
              pindle.uninstall);
}

TEST(HookExports, InstalledHooksLoadPindleIntoAnotherProcess) {
    TPindleExports pindle;
    ASSERT_TRUE(pindle.install && pindle.uninstall);
    TUninstallGuard guard{pindle.uninstall};
    ASSERT_EQ(pindle.install(), 0);
    EXPECT_EQ(RunChild("hooked"), 0);
}
