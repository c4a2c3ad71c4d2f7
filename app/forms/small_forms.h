// The two small windows beside the main window: TfmReadme shows the update notes "Readme.rtf"
// of the program folder (loaded at each show), TfmCycleDesc lists a cycle's description lines
// (ShowCycleDesc). Both live until the process ends; closing one hides it. Works with
// small_forms.cpp.
#pragma once

#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/memo.h"
#include "ui/rich_edit.h"

class TfmReadme : public TForm {
public:
    TfmReadme();

    TRichEdit reReadme;
    TButton BitBtn1;

    void FormShow();
    void BitBtn1Click();
};

class TfmCycleDesc : public TForm {
public:
    TfmCycleDesc();

    TMemo Memo;
    TButton BitBtn1;

    void BitBtn1Click();
};

extern TfmReadme* fmReadme;
extern TfmCycleDesc* fmCycleDesc;

// Lists the description lines of cycle cyc of the class whose display name is cls in
// fmCycleDesc and shows it without making it modal; nothing when a name is empty, the class has
// no data or the cycle no first line.
void ShowCycleDesc(const std::string& cls, const std::string& cyc);
