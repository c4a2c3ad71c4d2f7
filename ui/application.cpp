// The application object: message loop, key routing, exception box.
#include "application.h"

#include <commctrl.h>

#include <exception>

#include "form.h"
#include "shared/exe_path.h"
#include "thread.h"

TApplication Application;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // The program ends its forms itself (DestroyForms) before it returns. Forms still here are
    // left to the end of the process: destroyed now, they would run after the globals of other
    // files that they use (the timers' table, the status record's view) are gone.
    for (std::unique_ptr<TForm>& form : m_Forms) form.release();
}

void TApplication::AdoptForm(TForm* form) {
    m_Forms.emplace_back(form);
    if (!m_pMainForm) SetMainForm(form);
}

void TApplication::DestroyForms() {
    while (!m_Forms.empty()) m_Forms.pop_back();
}

void TApplication::Initialize() {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    InitGuiThread();
}

std::string TApplication::Title() const {
    return m_strTitle.empty() ? ProgramTitle() : m_strTitle;
}

void TApplication::SetMainForm(TForm* form) {
    m_pMainForm = form;
    m_bTerminated = false;
}

void TApplication::Run() {
    m_bTerminated = false;
    if (m_pMainForm) m_pMainForm->Show();
    while (!m_bTerminated) HandleMessage();
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_bTerminated = true;
            return;
        }
        ProcessMessage(msg);
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        m_bTerminated = true;
        return;
    }
    ProcessMessage(msg);
}

void TApplication::Terminate() {
    if (!m_bTerminated) PostQuitMessage(0);
    m_bTerminated = true;
}

void TApplication::ProcessMessage(MSG& msg) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        if (TWinControl* control = TWinControl::FromHandle(msg.hwnd)) {
            // The focused control's key events come first; a key it consumes is neither
            // translated into characters nor seen by the control's own procedure, so it
            // makes no text, no beep and no menu.
            bool consumed = false;
            try {
                consumed = control->PreviewKey(msg);
            } catch (...) {
                HandleException();
                consumed = true;
            }
            if (consumed) return;
            if (msg.message == WM_KEYDOWN)
                if (TForm* form = control->ParentForm(); form && form->DialogKey(*control, msg)) return;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("");
    }
}

void TApplication::ShowException(const std::string& message) {
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBoxA(nullptr, text.c_str(), Title().c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

void ShowMessage(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), Application.Title().c_str(), MB_OK | MB_TASKMODAL);
}
