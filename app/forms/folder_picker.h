// The game-folder picker: the shell's folder browser over SHBrowseForFolderA, file-system folders
// only, no root, modal to its owner. Works with folder_picker.cpp.
#pragma once

#include <windows.h>

#include <string>

constexpr const char* GAME_FOLDER_PICKER_TITLE = "请选择魔兽世界游戏目录";

// True when the user confirmed a folder (its full path in chosen). preselect is used only when
// it names an existing folder.
bool SelectDirectory(HWND owner, const std::string& title, const std::string& preselect, std::string& chosen);
