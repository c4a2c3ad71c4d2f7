// The standard exception box (see exception_box.h).
#include <windows.h>

#include "exception_box.h"
#include "exe_path.h"

void ShowExceptionBox(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), ProgramTitle().c_str(), MB_OK | MB_ICONERROR);
}
