// TfmCorvaneMacro: Pellmark's main window, the settings window of the whole system. Its layout
// and its choice chain (class list, talent tabs, cycle list, spell rows) live in
// corvane_macro.cpp with the deferred start; key capture in corvane_keys.cpp; loading and saving
// the key settings in corvane_settings.cpp; engine control and the status thread in
// corvane_engine.cpp; the game folder, the add-on copy and the links in corvane_folder.cpp.
// The decisions are portable, in app/ (class_choice, key_capture, status_texts, addon_copy).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/class_readers.h"
#include "shared/win32_handle.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/scroll_box.h"
#include "ui/status_bar.h"
#include "ui/timer.h"

class TSpellInfo;

// One spell row of the current cycle: a free slot has an empty name and no controls.
struct TYPE_SPELLKEY {
    std::string SpellName;
    std::unique_ptr<TCheckBox> cbSpell;
    std::unique_ptr<TEdit> edtKey;
};

constexpr int SPELL_KEY_SLOTS = 128;

// The maker's web site and its settings-help page.
extern const char* const HOME_PAGE_URL;
extern const char* const SETTINGS_HELP_URL;
// Opens a web address in the user's browser (ShellExecuteA "open", SW_SHOW; the result is not
// examined).
void ShellOpenUrl(const std::string& url);

class TfmCorvaneMacro : public TForm {
public:
    TfmCorvaneMacro();
    ~TfmCorvaneMacro() override;

    // Controls, in the order of the layout.
    TPanel Panel2;
    TLabel Label6;
    TEdit edtGamePath;
    TButton BitBtn1;
    TLabel Label7;
    TPanel Panel1;
    TLabel Label3;
    TComboBox cbZhiYeList;
    TLabel Label4;
    TLabel Label5;
    TPageControl pgTianFu;
    TTabSheet& tsTianFu1;
    TTabSheet& tsTianFu2;
    TTabSheet& tsTianFu3;
    TPanel panCorvaneKey;
    TLabel Label1;
    TComboBox cbCycleDefine;
    TButton BitBtn3;
    TLabel Label2;
    TEdit edtCorvaneKey;
    TGroupBox GroupBox1;
    TScrollBox sbKeysDefine;
    TCheckBox cbFocusCast;
    TButton BitBtn2;
    TStatusBar StatusBar;
    TTimer BeginTimer;

    // Fields
    std::string strZhiYe;
    std::string strTianFu;
    std::string strCycle;
    TYPE_SPELLKEY SpellKeys[SPELL_KEY_SLOTS];
    CRWINIFILE* pZhiYeIni = nullptr;
    TSpellInfo* pSpellInfo = nullptr;

    // Opens a web address; ShellExecuteA by default (tests put a recorder in its place).
    std::function<void(const std::string& url)> OpenUrl;

    // Event handlers and operations
    void FormCreate();
    void FormShow();
    void FormClose(TCloseAction& action);
    void BeginTimerTimer();
    void pgZhiYeChange();
    void ShowTianFuTabs(CRWINIFILE* reader);
    void pgTianFuChange();
    void FillCycleList(CRWINIFILE* reader);
    void cbCycleDefineChange();
    void BuildSpellKeyRows(CRWINIFILE* reader);
    void ClearSpellKeyRows();
    bool HasSpellKeyRow(const std::string& name) const;

    void edtCorvaneKeyKeyDown(TWinControl& Sender, uint16_t& Key, TShift Shift);
    void edtCorvaneKeyKeyUp(TWinControl& Sender, uint16_t& Key, TShift Shift);
    void FormMouseWheelDown(TShift Shift, POINT MousePos, bool& Handled);
    void FormMouseWheelUp(TShift Shift, POINT MousePos, bool& Handled);

    void LoadKeySettings();
    void SaveKeySettings();
    void SaveLastSelection();
    void BitBtn2Click();

    void ReloadHookData();
    void InstallGameHook();
    // Status panel 2 says whether the last reload and the hook installation went through.
    void ShowEngineFault();

    void BitBtn1Click();
    void Label7Click();
    void Label4Click();
    void Label5Click();
    void BitBtn3Click();

private:
    void MouseWheel(bool up, POINT mousePos, bool& handled);
    std::string KeysetPath() const;

    TUniqueHandle m_hEvent;       // "BRAMWELD", held while the window lives
    bool m_bEngineLoaded = true;  // the last ReloadHookData went through
    bool m_bHooksSet = true;      // InstallGameHook set the hooks (true until it has run)
    std::string m_strEngineFault; // the fault text last shown, "" for none
};

extern TfmCorvaneMacro* fmCorvaneMacro;
