// Pindle's process attach (the module folder and the views of the two shared sections) and the
// pin of the module in a process that calls an export.
#include <windows.h>

#include <atomic>

#include "loader.h"
#include "pindle_state.h"
#include "shared/object_names.h"
#include "pindle_win32.h"

HMODULE g_hModule = nullptr;

namespace {

// Creates or opens a paging-file section and maps size bytes of it writable. The handle and the
// view are held until the process ends: the sections must outlive every FreeLibrary. A section
// of that name made smaller by another program fails to map, so nothing reads past its end.
void* MapSharedSection(const char* name, DWORD size, bool traceCreate) {
    HANDLE hSection = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    if (!hSection) return nullptr;
    if (traceCreate) DebugTrace("CreateFileMapping Success ");
    void* view = MapViewOfFile(hSection, FILE_MAP_WRITE, 0, 0, size);
    if (!view) CloseHandle(hSection);
    return view;
}

} // namespace

TYPE_CYCLEINFO* GetAllTianFuMemAdd() {
    auto* view = static_cast<TYPE_CYCLEINFO*>(MapSharedSection(CYCLE_TABLE_NAME, CYCLE_TABLE_SIZE, true));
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
    g_pSpellInfoMem = static_cast<TYPE_SPELLINFO*>(MapSharedSection(SPELLINFO_NAME, SPELLINFO_SIZE, false));
    g_hModule = hModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) AttachProcess(hInstance);
    return TRUE;
}
