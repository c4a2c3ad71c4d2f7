// TfmReadme and TfmCycleDesc, and ShowCycleDesc over class_choice.cpp's description reads.
#include "small_forms.h"

#include "app/app_dir.h"
#include "app/class_choice.h"
#include "form_ids.h"
#include "shared/file_age.h"

TfmReadme* fmReadme = nullptr;
TfmCycleDesc* fmCycleDesc = nullptr;

namespace {

TFormParams SmallFormParams(const char* className, const char* caption, int width, int height,
                            TFormPosition position) {
    TFormParams p{className, caption, width, height};
    p.OuterSize = true;
    p.Position = position;
    return p;
}

int ClientWidth(const TForm& form) {
    return form.ChildArea().right;
}

int ClientHeight(const TForm& form) {
    return form.ChildArea().bottom;
}

// The "关闭" button's place: bottom right, in the middle of the strip below the text.
int CloseLeft(const TForm& form) {
    return ClientWidth(form) - 75 - 16;
}
int CloseTop(const TForm& form, int textHeight) {
    return textHeight + (ClientHeight(form) - textHeight - 25) / 2;
}

} // namespace

TfmReadme::TfmReadme()
    : TForm(SmallFormParams(CLASS_FM_README, "版本更新说明", 796, 554, TFormPosition::DesktopCenter)),
      reReadme(this, IDC_README_TEXT, 0, 0, ClientWidth(*this), 465),
      BitBtn1(this, IDC_CLOSE, CloseLeft(*this), CloseTop(*this, 465), 75, 25, "关闭") {
    reReadme.SetAnchors(akLeft | akTop | akRight);
    BitBtn1.SetAnchors(akRight | akBottom);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    OnShow = [this] { FormShow(); };
    DoCreate();
}

void TfmReadme::FormShow() {
    const std::string notes = g_strAppDir + "Readme.rtf";
    // A missing file leaves the notes of an earlier show.
    if (FileExists(notes)) reReadme.LoadFromFile(notes);
}

void TfmReadme::BitBtn1Click() {
    Close(); // a modal showing ends with mrCancel
}

TfmCycleDesc::TfmCycleDesc()
    : TForm(SmallFormParams(CLASS_FM_CYCLE_DESC, "循环说明", 659, 470, TFormPosition::MainFormCenter)),
      Memo(this, IDC_DESC_MEMO, 0, 0, ClientWidth(*this), 387, true, -15),
      BitBtn1(this, IDC_CLOSE, CloseLeft(*this), CloseTop(*this, 387), 75, 25, "关闭") {
    Memo.SetAnchors(akAll);
    BitBtn1.SetAnchors(akRight | akBottom);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    DoCreate();
}

void TfmCycleDesc::BitBtn1Click() {
    Hide();
}

void ShowCycleDesc(const std::string& cls, const std::string& cyc) {
    if (cls.empty() || cyc.empty() || !fmCycleDesc) return;
    CRWINIFILE* reader = FindDescReader(cls);
    if (!reader) return;
    fmCycleDesc->Memo.Clear();
    for (const std::string& line : ReadCycleDesc(reader, cyc)) fmCycleDesc->Memo.Add(line);
    if (!fmCycleDesc->Memo.Lines().empty()) fmCycleDesc->Show();
}
