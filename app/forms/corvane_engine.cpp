// TfmCorvaneMacro: engine control. Pindle is loaded by its full path around each call and freed
// again; its hooks and shared sections outlive the free. And the status panels of one record.
#include "app/app_dir.h"
#include "corvane_macro.h"
#include "shared/win32_handle.h"

namespace {

using TPindleExport = int(__stdcall*)();

constexpr char PINDLE_FILE[] = "Pindle.dll";

// Sets the refresh text, loads Pindle, lets call use it, frees it; "刷新完成" only when call says
// that it went through.
void WithPindle(TStatusBar& bar, const std::function<bool(HMODULE)>& call) {
    bar.SetSimpleText("正在刷新数据...");
    Application.ProcessMessages();
    TUniqueModule pindle(LoadLibraryA((g_strAppDir + PINDLE_FILE).c_str()));
    if (!pindle) return;
    if (!call(pindle.Get())) return;
    pindle.Reset();
    bar.SetSimpleText("刷新完成");
}

TPindleExport FindExport(HMODULE pindle, const char* name) {
    return reinterpret_cast<TPindleExport>(reinterpret_cast<void*>(GetProcAddress(pindle, name)));
}

} // namespace

void TfmCorvaneMacro::ReloadHookData() {
    WithPindle(StatusBar, [](HMODULE pindle) {
        const TPindleExport reload = FindExport(pindle, "ReloadAllZhiYe");
        if (!reload) return false;
        reload();
        return true;
    });
}

void TfmCorvaneMacro::InstallGameHook() {
    WithPindle(StatusBar, [](HMODULE pindle) {
        // A missing export is skipped; the other still runs.
        if (const TPindleExport uninstall = FindExport(pindle, "HGD_UninstallHook")) uninstall();
        if (const TPindleExport install = FindExport(pindle, "HGD_InstallHook")) install();
        return true;
    });
}
