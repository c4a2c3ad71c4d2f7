// The standard exception box of Pellmark and Driftel (Win32 only, exception_box_win32.cpp): the
// exception's text, empty when it has none, under the program's title (its file name without the
// extension), with the error icon and an OK button. Returns when the user has pressed OK.
#pragma once

#include <string>

void ShowExceptionBox(const std::string& text);
