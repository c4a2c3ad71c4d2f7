// TfmCorvaneMacro: engine control. Pindle is loaded by its full path around each call and freed
// again; its hooks and shared sections outlive the free. A library that does not load, lacks the
// export, or whose hooks are not set is said in status panel 2 (EngineFaultText).
#include "app/app_dir.h"
#include "app/status_texts.h"
#include "corvane_macro.h"
#include "shared/win32_handle.h"

namespace {

using TPindleExport = int(__stdcall*)();

constexpr char PINDLE_FILE[] = "Pindle.dll";
constexpr int ENGINE_FAULT_PANEL = 2;

// Sets the refresh text, loads Pindle, lets call use it, frees it; "刷新完成" only when call says
// that it went through. Whether the library loaded and call went through.
bool WithPindle(TStatusBar& bar, const std::function<bool(HMODULE)>& call) {
    bar.SetSimpleText("正在刷新数据...");
    Application.ProcessMessages();
    TUniqueModule pindle(LoadLibraryA((g_strAppDir + PINDLE_FILE).c_str()));
    if (!pindle) return false;
    if (!call(pindle.Get())) return false;
    pindle.Reset();
    bar.SetSimpleText("刷新完成");
    return true;
}

TPindleExport FindExport(HMODULE pindle, const char* name) {
    return reinterpret_cast<TPindleExport>(reinterpret_cast<void*>(GetProcAddress(pindle, name)));
}

} // namespace

void TfmCorvaneMacro::ReloadHookData() {
    m_bEngineLoaded = WithPindle(StatusBar, [](HMODULE pindle) {
        const TPindleExport reload = FindExport(pindle, "ReloadAllZhiYe");
        if (!reload) return false;
        reload();
        return true;
    });
    ShowEngineFault();
}

void TfmCorvaneMacro::InstallGameHook() {
    bool hooksSet = false;
    WithPindle(StatusBar, [&hooksSet](HMODULE pindle) {
        // A missing export is skipped; the other still runs. Pindle gives 0 once both hooks are set.
        if (const TPindleExport uninstall = FindExport(pindle, "HGD_UninstallHook")) uninstall();
        if (const TPindleExport install = FindExport(pindle, "HGD_InstallHook")) hooksSet = install() == 0;
        return true;
    });
    m_bHooksSet = hooksSet;
    ShowEngineFault();
}

void TfmCorvaneMacro::ShowEngineFault() {
    const std::string fault = EngineFaultText(m_bEngineLoaded, m_bHooksSet);
    // A fault that has gone is cleared, unless a decision has written the panel since.
    if (!fault.empty())
        StatusBar.SetPanelText(ENGINE_FAULT_PANEL, fault);
    else if (!m_strEngineFault.empty() && StatusBar.PanelText(ENGINE_FAULT_PANEL) == m_strEngineFault)
        StatusBar.SetPanelText(ENGINE_FAULT_PANEL, "");
    m_strEngineFault = fault;
}
