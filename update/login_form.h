// TfmLogin: the update dialog that every start of Pellmark shows before the main window. The
// start button saves the server settings and starts one update run on TLoginThread; a one-second
// timer polls the run, shows the update notes and the result's message, starts Driftel for a new
// main program, and closes the dialog. Works with login_form_win32.cpp.
#pragma once

#include <memory>

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/status_bar.h"
#include "ui/timer.h"

class TLoginThread;
class TStatusBarSink;

// Control IDs, for the tests that drive the dialog.
enum : int {
    IDC_LOGIN_PANEL1 = 100,
    IDC_LOGIN_SERVER_IP,
    IDC_LOGIN_SERVER_PORT,
    IDC_LOGIN_START,
    IDC_LOGIN_STATUS_BAR,
};

constexpr char LOGIN_CAPTION[] = "Tarnwick 自动更新";
constexpr char LOGIN_START_CAPTION[] = "开始更新";
// The update server that a KEYSET.INI without ServerIP names.
constexpr char LOGIN_DEFAULT_HOST[] = "update.tarnwick.net";

class TfmLogin : public TForm {
public:
    TfmLogin();
    ~TfmLogin() override;

    int nResult = 0;
    TLoginThread* pLoginThread = nullptr;

    void FormCreate();
    void FormShow();
    void BitBtn2Click();
    void Timer1Timer();

private:
    void StartDriftel();

    TPanel Panel1;
    TLabel lblServerIp;
    TLabel lblServerPort;
    TEdit edtServerIp;
    TEdit edtServerPort;
    TButton BitBtn2;
    TStatusBar StatusBar;
    TTimer Timer1;
    std::unique_ptr<TStatusBarSink> m_pStatusSink;
};

// Shows the update dialog modally once; the result is UPD_NO_RESULT (100) when it was closed
// before a run ended, else the run's update result code.
int RunUpdateDialog();
