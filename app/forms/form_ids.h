// Control IDs of Pellmark's forms, so that tests and drivers find each control with GetDlgItem
// under its parent window. The forms' window classes carry the form class names.
#pragma once

constexpr const char* CLASS_FM_CORVANE_MACRO = "TfmCorvaneMacro";
constexpr const char* CLASS_FM_README = "TfmReadme";
constexpr const char* CLASS_FM_CYCLE_DESC = "TfmCycleDesc";

// TfmCorvaneMacro. Parents: Panel2 holds 101-105, Panel1 111-115, pgTianFu its sheets,
// panCorvaneKey 131-139, GroupBox1 the scroll box, the scroll box the spell rows.
enum : int {
    IDC_PANEL2 = 100,
    IDC_LABEL6 = 101,
    IDC_GAME_PATH = 102,     // edtGamePath
    IDC_SET_GAME_PATH = 103, // BitBtn1 "设置"
    IDC_README_LINK = 104,   // Label7 "更新说明"
    IDC_PANEL1 = 110,
    IDC_LABEL3 = 111,
    IDC_CLASS_LIST = 112,   // cbZhiYeList
    IDC_HOME_LINK = 113,    // Label4 "访问主页"
    IDC_HELP_LINK = 114,    // Label5 "设置说明"
    IDC_TALENT_PAGES = 120, // pgTianFu
    IDC_TALENT_SHEET1 = 121,
    IDC_TALENT_SHEET2 = 122,
    IDC_TALENT_SHEET3 = 123,
    IDC_KEY_PANEL = 130, // panCorvaneKey
    IDC_LABEL1 = 131,
    IDC_CYCLE_LIST = 132, // cbCycleDefine
    IDC_CYCLE_DESC = 133, // BitBtn3 "循环说明"
    IDC_LABEL2 = 134,
    IDC_CORVANE_KEY = 135, // edtCorvaneKey
    IDC_SKILL_GROUP = 136, // GroupBox1
    IDC_SKILL_ROWS = 137,  // sbKeysDefine
    IDC_FOCUS_CAST = 138,  // cbFocusCast
    IDC_SAVE = 139,        // BitBtn2 "保存设置"
    IDC_STATUS_BAR = 140,
    // Spell row k: its check box IDC_SPELL_BOX + k, its key edit IDC_SPELL_KEY + k.
    IDC_SPELL_BOX = 1000,
    IDC_SPELL_KEY = 2000,
};

// TfmReadme and TfmCycleDesc
enum : int {
    IDC_README_TEXT = 100, // reReadme
    IDC_DESC_MEMO = 100,   // Memo
    IDC_CLOSE = 101,       // BitBtn1 "关闭"
};
