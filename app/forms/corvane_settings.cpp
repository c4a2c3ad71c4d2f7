// TfmCorvaneMacro: the key settings of the shown class, talent tree and cycle, loaded from and
// saved to KEYSET.INI through the settings object; the last class and tab on close.
#include "app/mem_ini_file.h"
#include "corvane_macro.h"
#include "shared/keyset_names.h"

void TfmCorvaneMacro::LoadKeySettings() {
    edtCorvaneKey.SetText("");
    cbFocusCast.SetChecked(false);
    const std::string c = cbZhiYeList.Text();
    if (c.empty()) return;
    const TMemIniFile settings(KeysetPath());
    const TTabSheet* active = pgTianFu.ActivePage();
    const std::string t = active ? active->Caption() : std::string();
    const std::string y = cbCycleDefine.Text();
    if (t.empty() || y.empty()) return;
    const std::string switches = BuildClassSectionName(c, y);
    const std::string keys = BuildClassSectionName(c, t);
    edtCorvaneKey.SetText(settings.ReadString(c, y, ""));
    cbFocusCast.SetChecked(settings.ReadBool(switches, KEY_FOCUS_CAST, false));
    for (TYPE_SPELLKEY& row : SpellKeys) {
        if (row.SpellName.empty()) break;
        const bool on = settings.ReadBool(switches, row.SpellName, true);
        const std::string key = settings.ReadString(keys, row.SpellName, "");
        row.cbSpell->SetChecked(on);
        row.edtKey->SetText(key);
    }
}

void TfmCorvaneMacro::SaveKeySettings() {
    const std::string& c = strZhiYe;
    if (c.empty()) return;
    TMemIniFile settings(KeysetPath());
    const std::string& t = strTianFu;
    const std::string& y = strCycle;
    if (t.empty() || y.empty()) return;
    const std::string switches = BuildClassSectionName(c, y);
    const std::string keys = BuildClassSectionName(c, t);
    settings.WriteString(c, y, edtCorvaneKey.Text());
    settings.WriteBool(switches, KEY_FOCUS_CAST, cbFocusCast.Checked());
    for (const TYPE_SPELLKEY& row : SpellKeys) {
        if (row.SpellName.empty()) break;
        settings.WriteString(switches, row.SpellName, row.cbSpell->Checked() ? "1" : "0");
        settings.WriteString(keys, row.SpellName, row.edtKey->Text());
    }
    // Throws when the file cannot be written: the box shows it and the engine is not reloaded.
    settings.UpdateFile();
    ReloadHookData();
}

void TfmCorvaneMacro::SaveLastSelection() {
    TMemIniFile settings(KeysetPath());
    settings.WriteInteger(SECTION_MAIN, KEY_LAST_EMPLOYMENT, cbZhiYeList.ItemIndex());
    settings.WriteInteger(SECTION_MAIN, KEY_LAST_TALENT, pgTianFu.ActivePageIndex());
    settings.UpdateFile();
}

void TfmCorvaneMacro::BitBtn2Click() {
    SaveKeySettings();
}

void TfmCorvaneMacro::FormClose(TCloseAction&) {
    SaveLastSelection();
}
