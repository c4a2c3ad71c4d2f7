// The standard exception box (see exception_box.h).
#include <windows.h>

#include "exception_box.h"
#include "exe_path.h"

void ShowExceptionBox(const std::string& text) {
    std::string title = FileNameOfPath(ExePath());
    // '.' is never the second byte of a GBK character
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos) title.erase(dot);
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}
