// TApplication: the application object of the window layer: the main form, the message loop
// (key messages first go to the focused control and then to the form's dialog keys, as the forms
// expect), processing of pending messages, and the standard exception box in which every
// exception that leaves an event handler ends. ShowMessage: a message box with the
// application's title. Works with application.cpp.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TForm;

// Modal results
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TApplication {
public:
    TApplication();
    // Destroys no form: see DestroyForms.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Common controls and the GUI thread (the calling thread); once, before any window.
    void Initialize();
    // The caption of message boxes; by default the program's file name without its extension.
    std::string Title() const;
    void SetTitle(const std::string& title) { m_strTitle = title; }

    TForm* MainForm() const { return m_pMainForm; }
    // Closing the main form ends the message loop. Setting one lets the loop run again.
    void SetMainForm(TForm* form);

    // Makes a form owned by the application and stores it in ref; the first form made becomes
    // the main form.
    template <class T> T* CreateForm(T*& ref) {
        ref = new T();
        AdoptForm(ref);
        return ref;
    }
    void AdoptForm(TForm* form);
    // Deletes the forms that CreateForm made, the last made first. The program calls it before
    // it returns, while every global still stands.
    void DestroyForms();

    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles every message that is waiting, then returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return m_bTerminated; }

    // Call inside a catch block: shows the exception in the standard box.
    void HandleException();
    // The standard box: the message (with a full stop added, as the platform does), the
    // title as caption, a stop icon and one OK button; modal to all windows of the thread.
    void ShowException(const std::string& message);

private:
    void ProcessMessage(MSG& msg);

    std::vector<std::unique_ptr<TForm>> m_Forms;
    std::string m_strTitle;
    TForm* m_pMainForm = nullptr;
    bool m_bTerminated = false;
};

extern TApplication Application;

// A message box without icon, with the application's title as caption and one OK button,
// centred on the screen and modal to all windows of the thread.
void ShowMessage(const std::string& text);
