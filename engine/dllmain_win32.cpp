// Pindle's process attach (the module folder and the views of the three shared sections) and the
// pin of the module in a process that calls an export.
#include <windows.h>

#include <atomic>

#include "loader.h"
#include "pindle_state.h"
#include "shared/object_names.h"
#include "shared/shared_section.h"
#include "pindle_win32.h"

HMODULE g_hModule = nullptr;

// The views of the sections are held until the process ends: they must outlive every
// FreeLibrary (MapSharedSection).
TYPE_CYCLEINFO* GetAllTianFuMemAdd() {
    auto* view = static_cast<TYPE_CYCLEINFO*>(MapSharedSection(CYCLE_TABLE_NAME, CYCLE_TABLE_SIZE));
    if (view) DebugTrace("CreateFileMapping Success ");
    DebugTrace("GetAllTianFuMemAdd Success: %s, %x, %d", CYCLE_TABLE_NAME, view, CYCLE_TABLE_SIZE);
    return view;
}

void PinForExportCaller() {
    // Pellmark loads and frees Pindle around every call. Pinning the module in the process that
    // calls an export keeps its first attach (and its two views) for the life of that process,
    // so repeated loads map nothing new. A process that the hooks loaded Pindle into calls no
    // export and stays free to unload it, so that an update can replace the file.
    static std::atomic<bool> pinned{false};
    if (pinned.exchange(true)) return;
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(&PinForExportCaller), &module);
}

extern "C" int32_t ReloadAllZhiYeExport() {
    PinForExportCaller();
    return ReloadAllZhiYe();
}

static void AttachProcess(HMODULE hModule) {
    if (GetModuleFileNameA(hModule, g_szModuleDir, sizeof g_szModuleDir) == 0) g_szModuleDir[0] = '\0';
    g_szModuleDir[sizeof g_szModuleDir - 1] = '\0';
    if (g_szModuleDir[0] != '\0') GetModuleDir();

    g_pAllTianFuMem = GetAllTianFuMemAdd();
    g_pSpellInfoMem = static_cast<TYPE_SPELLINFO*>(MapSharedSection(SPELLINFO_NAME, SPELLINFO_SIZE));
    g_pReloadGenMem = static_cast<TYPE_RELOADGEN*>(MapSharedSection(RELOADGEN_NAME, RELOADGEN_SIZE));
    g_hModule = hModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) AttachProcess(hInstance);
    return TRUE;
}
