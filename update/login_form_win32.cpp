// TfmLogin: the dialog's controls, the start button that saves the server settings and starts a
// run, the timer that polls it and turns its result into the message and the hand-off, and
// RunUpdateDialog (see login_form.h).
#include "login_form.h"

#include "app/app_dir.h"
#include "app/forms/small_forms.h"
#include "app/mem_ini_file.h"
#include "app/str_to_int.h"
#include "shared/file_age.h"
#include "shared/keyset_names.h"
#include "shared/program_start.h"
#include "tcp_thread_win32.h"

// Hands the update thread's status texts to the GUI thread, which puts them in the status bar.
class TStatusBarSink : public TStatusTextSink {
public:
    explicit TStatusBarSink(TStatusBar& bar) : m_Bar(bar) {}
    void SetStatusText(const std::string& text) override {
        TThread::Synchronize([&] { m_Bar.SetSimpleText(text); });
    }

private:
    TStatusBar& m_Bar;
};

namespace {

TFormParams LoginFormParams() {
    TFormParams p{"TfmLogin", LOGIN_CAPTION, 298, 174};
    p.Border = TFormBorder::Dialog;
    p.Position = TFormPosition::DesktopCenter;
    return p;
}

std::string KeysetPath() {
    return g_strAppDir + KEYSET_FILE_NAME;
}

} // namespace

// The host and port edits stand below the panel's visible area: taken from KEYSET.INI and
// written back to it, never shown.
TfmLogin::TfmLogin()
    : TForm(LoginFormParams()),
      Panel1(this, IDC_LOGIN_PANEL1, 8, 8, 281, 97, TBevel::LoweredInner),
      lblServerIp(&Panel1, 0, 16, 160, "服务器IP："),
      lblServerPort(&Panel1, 0, 16, 191, "端口："),
      edtServerIp(&Panel1, IDC_LOGIN_SERVER_IP, 96, 157, 161),
      edtServerPort(&Panel1, IDC_LOGIN_SERVER_PORT, 96, 188, 161),
      BitBtn2(this, IDC_LOGIN_START, 104, 120, 89, 25, LOGIN_START_CAPTION),
      StatusBar(this, IDC_LOGIN_STATUS_BAR),
      Timer1(1000),
      m_pStatusSink(std::make_unique<TStatusBarSink>(StatusBar)) {
    edtServerIp.SetText(LOGIN_DEFAULT_HOST);
    edtServerPort.SetText("5150");
    BitBtn2.SetDefault();
    SetDefaultButton(&BitBtn2);
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnShow = [this] { FormShow(); };
    OnCreate = [this] { FormCreate(); };
    DoCreate();
}

// The dialog goes once its run has ended (RunUpdateDialog).
TfmLogin::~TfmLogin() = default;

void TfmLogin::FormCreate() {
    nResult = 0;
    pLoginThread = nullptr;
}

void TfmLogin::FormShow() {
    const TMemIniFile ini(KeysetPath());
    edtServerIp.SetText(ini.ReadString(SECTION_MAIN, "ServerIp", edtServerIp.Text()));
    edtServerPort.SetText(ini.ReadString(SECTION_MAIN, KEY_SERVER_PORT, edtServerPort.Text()));
}

void TfmLogin::BitBtn2Click() {
    if (pLoginThread) return;
    {
        TMemIniFile ini(KeysetPath());
        ini.WriteString(SECTION_MAIN, KEY_SERVER_IP, edtServerIp.Text());
        ini.WriteInteger(SECTION_MAIN, KEY_SERVER_PORT, StrToInt(edtServerPort.Text()));
        ini.UpdateFile();
    }
    auto* thread = new TLoginThread();
    pLoginThread = thread;
    thread->strHost = edtServerIp.Text();
    thread->nPort = StrToInt(edtServerPort.Text());
    thread->bRunning = true;
    thread->pStatusBar = m_pStatusSink.get();
    Timer1.SetEnabled(true);
    thread->Resume();
}

void TfmLogin::Timer1Timer() {
    if (!pLoginThread || pLoginThread->bRunning.load(std::memory_order_acquire)) return;
    Timer1.SetEnabled(false);
    nResult = pLoginThread->nResult;
    if (pLoginThread->bFilesUpdated && FileExists(g_strAppDir + "Readme.rtf")) {
        TfmReadme notes;
        notes.ShowModal();
    }
    delete pLoginThread;
    pLoginThread = nullptr;

    switch (nResult) {
    case UPD_RESOLVE_FAILED:
        ShowMessage("域名解析错误");
        break;
    case UPD_CONNECT_FAILED:
        ShowMessage("服务器连接错误");
        break;
    case UPD_FILES_FAILED:
        ShowMessage("文件更新失败");
        break;
    case UPD_DATA_FAILED:
        ShowMessage("数据装载错误");
        break;
    case UPD_RESTART:
        ShowMessage("程序需要重启，按确定继续");
        StartDriftel();
        break;
    default:
        break;
    }
    Close();
}

// Driftel swaps in the new main program once this one has ended; a failed start is not reported.
void TfmLogin::StartDriftel() {
    StartProgramFile(g_strAppDir + "Driftel.exe");
}

int RunUpdateDialog() {
    TfmLogin dialog;
    dialog.nResult = UPD_NO_RESULT;
    dialog.ShowModal();
    // Closed during a run: the update thread may wait on the server for ever (no time-outs), and
    // would go on using the program's globals while they are destroyed. The program ends here,
    // with the code it ends with for a dialog closed before a result, and destroys nothing.
    if (dialog.pLoginThread) ExitProcess(0);
    return dialog.nResult;
}
