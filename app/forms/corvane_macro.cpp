// TfmCorvaneMacro: the layout, creation, the deferred start and the choice chain. The values come
// from class_choice.cpp; this file only moves them into the controls.
#include "corvane_macro.h"

#include "app/app_dir.h"
#include "app/class_choice.h"
#include "app/mem_ini_file.h"
#include "form_ids.h"
#include "shared/class_table.h"
#include "shared/keyset_names.h"
#include "shared/object_names.h"
#include "spell_info.h"

TfmCorvaneMacro* fmCorvaneMacro = nullptr;

namespace {

TFormParams MainFormParams() {
    TFormParams p{CLASS_FM_CORVANE_MACRO, "Tarnwick v4.3", 374, 442};
    p.FontHeight = -12;
    return p;
}

} // namespace

TfmCorvaneMacro::TfmCorvaneMacro()
    : TForm(MainFormParams()),
      Panel2(this, IDC_PANEL2, 8, 8, 353, 33, TBevel::LoweredInner),
      Label6(&Panel2, IDC_LABEL6, 16, 10, "游戏目录："),
      edtGamePath(&Panel2, IDC_GAME_PATH, 80, 8, 137, 20),
      BitBtn1(&Panel2, IDC_SET_GAME_PATH, 224, 5, 51, 25, "设置"),
      Label7(&Panel2, IDC_README_LINK, 288, 11, "更新说明", true),
      Panel1(this, IDC_PANEL1, 8, 39, 353, 33, TBevel::LoweredInner),
      Label3(&Panel1, IDC_LABEL3, 16, 10, "职业："),
      cbZhiYeList(&Panel1, IDC_CLASS_LIST, 79, 8, 138, 20),
      Label4(&Panel1, IDC_HOME_LINK, 233, 11, "访问主页", true),
      Label5(&Panel1, IDC_HELP_LINK, 296, 11, "设置说明", true),
      pgTianFu(this, IDC_TALENT_PAGES, 8, 80, 357, 338),
      tsTianFu1(pgTianFu.AddSheet(IDC_TALENT_SHEET1, "天赋一")),
      tsTianFu2(pgTianFu.AddSheet(IDC_TALENT_SHEET2, "天赋二")),
      tsTianFu3(pgTianFu.AddSheet(IDC_TALENT_SHEET3, "天赋三")),
      panCorvaneKey(this, IDC_KEY_PANEL, 16, 112, 338, 298),
      Label1(&panCorvaneKey, IDC_LABEL1, 12, 16, "输出循环："),
      cbCycleDefine(&panCorvaneKey, IDC_CYCLE_LIST, 100, 12, 138, 20),
      BitBtn3(&panCorvaneKey, IDC_CYCLE_DESC, 253, 9, 75, 25, "循环说明"),
      Label2(&panCorvaneKey, IDC_LABEL2, 12, 44, "Corvane键设置："),
      edtCorvaneKey(&panCorvaneKey, IDC_CORVANE_KEY, 100, 42, 229, 20, true),
      GroupBox1(&panCorvaneKey, IDC_SKILL_GROUP, 8, 72, 324, 194, "游戏里技能对应的按键"),
      sbKeysDefine(&GroupBox1, IDC_SKILL_ROWS, 0, 0, 0, 0),
      cbFocusCast(&panCorvaneKey, IDC_FOCUS_CAST, 8, 276, "使用焦点施法", 97, 17),
      BitBtn2(&panCorvaneKey, IDC_SAVE, 255, 272, 75, 25, "保存设置"),
      StatusBar(this, IDC_STATUS_BAR),
      BeginTimer(100) {
    Panel2.SetAnchors(akLeft | akTop | akRight);
    edtGamePath.SetHint("魔兽世界游戏目录");
    edtGamePath.SetAnchors(akLeft | akTop | akRight);
    BitBtn1.SetAnchors(akTop | akRight);
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    Label7.SetAnchors(akTop | akRight);
    Label7.OnClick = [this] { Label7Click(); };

    Panel1.SetAnchors(akLeft | akTop | akRight);
    cbZhiYeList.SetHint("魔兽世界游戏角色的职业");
    cbZhiYeList.SetAnchors(akLeft | akTop | akRight);
    cbZhiYeList.OnChange = [this] { pgZhiYeChange(); };
    Label4.SetAnchors(akTop | akRight);
    Label4.OnClick = [this] { Label4Click(); };
    Label5.SetAnchors(akTop | akRight);
    Label5.OnClick = [this] { Label5Click(); };

    pgTianFu.SetAnchors(akAll);
    pgTianFu.OnChange = [this] { pgTianFuChange(); };

    // One set of cycle, key and row controls in front of the sheets: the tabs only choose.
    panCorvaneKey.SetAnchors(akAll);
    panCorvaneKey.BringToFront();
    cbCycleDefine.SetHint("输出、治疗、拉怪的技能施放循环");
    cbCycleDefine.SetAnchors(akLeft | akTop | akRight);
    cbCycleDefine.OnChange = [this] { cbCycleDefineChange(); };
    BitBtn3.SetAnchors(akTop | akRight);
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    edtCorvaneKey.SetHint("只需要按这个键，游戏里的角色就会按循环设定施放技能");
    edtCorvaneKey.SetAnchors(akLeft | akTop | akRight);
    edtCorvaneKey.OnKeyDown = [this](TWinControl& s, uint16_t& k, TShift sh) {
        edtCorvaneKeyKeyDown(s, k, sh);
    };
    edtCorvaneKey.OnKeyUp = [this](TWinControl& s, uint16_t& k, TShift sh) { edtCorvaneKeyKeyUp(s, k, sh); };
    GroupBox1.SetHint("这里的按键必须对应于游戏里的技能按键");
    GroupBox1.SetAnchors(akAll);
    sbKeysDefine.SetAlignClient();
    cbFocusCast.SetHint("治疗职业专用，在治疗的同时可以对怪做打断等操作");
    cbFocusCast.SetAnchors(akLeft | akBottom);
    BitBtn2.SetAnchors(akRight | akBottom);
    BitBtn2.OnClick = [this] { BitBtn2Click(); };

    StatusBar.SetPanels({90, 100, 100, 50});
    BeginTimer.SetEnabled(false);
    BeginTimer.OnTimer = [this] { BeginTimerTimer(); };

    OpenUrl = ShellOpenUrl;
    SetMinSize(390, 480);
    SetActiveControl(&cbZhiYeList);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    OnMouseWheelDown = [this](TShift s, POINT p, bool& h) { FormMouseWheelDown(s, p, h); };
    OnMouseWheelUp = [this](TShift s, POINT p, bool& h) { FormMouseWheelUp(s, p, h); };
    DoCreate();
}

TfmCorvaneMacro::~TfmCorvaneMacro() {
    BeginTimer.SetEnabled(false);
    // The status thread writes into this window's status bar: it ends before the window does.
    delete pSpellInfo;
    pSpellInfo = nullptr;
    ClearSpellKeyRows();
    if (fmCorvaneMacro == this) fmCorvaneMacro = nullptr;
}

void TfmCorvaneMacro::FormCreate() {
    BeginTimer.SetEnabled(true);
    // Created, or opened with its state as it was when an earlier run's process still holds it;
    // the outcome is not needed here (the status thread opens the event itself).
    m_hEvent.Reset(CreateEventA(nullptr, TRUE, FALSE, SPELL_EVENT_NAME));
}

std::string TfmCorvaneMacro::KeysetPath() const {
    return g_strAppDir + KEYSET_FILE_NAME;
}

void TfmCorvaneMacro::BeginTimerTimer() {
    BeginTimer.SetEnabled(false);
    ResetZhiYeIni();
    for (int i = 0; i < ZHIYE_COUNT; ++i) {
        StatusBar.SetPanelText(0, "正在检查加载");
        StatusBar.SetPanelText(1, g_ClassCodes[i].Name);
        OpenZhiYeIni(i);
    }
    for (const std::string& item : BuildClassList()) cbZhiYeList.Add(item);
    int lastEmployment = 0, lastTalent = 0;
    {
        const TMemIniFile settings(KeysetPath());
        lastEmployment = settings.ReadInteger(SECTION_MAIN, KEY_LAST_EMPLOYMENT, 0);
        lastTalent = settings.ReadInteger(SECTION_MAIN, KEY_LAST_TALENT, 0);
    }
    cbZhiYeList.SetItemIndex(StartClassPosition(lastEmployment, cbZhiYeList.Count()));
    pgZhiYeChange();
    pgTianFu.SetActivePageIndex(lastTalent);
    pgTianFuChange();
    ReloadHookData();
    InstallGameHook();
    pSpellInfo = new TSpellInfo();
    pSpellInfo->pStatusBar = &StatusBar;
    pSpellInfo->Resume();
    StatusBar.SetPanelText(0, "完成装载");
}

void TfmCorvaneMacro::pgZhiYeChange() {
    strZhiYe = cbZhiYeList.Text();
    pZhiYeIni = FindClassReader(strZhiYe);
    ShowTianFuTabs(pZhiYeIni);
    pgTianFuChange();
}

void TfmCorvaneMacro::ShowTianFuTabs(CRWINIFILE* reader) {
    TTalentTabs tabs;
    TTabSheet* sheets[3] = {&tsTianFu1, &tsTianFu2, &tsTianFu3};
    for (int i = 0; i < 3; ++i) {
        tabs.Caption[i] = sheets[i]->Caption();
        tabs.Visible[i] = sheets[i]->TabVisible();
    }
    if (!ReadTalentTabs(reader, tabs)) return;
    for (int i = 0; i < 3; ++i) {
        if (sheets[i]->Caption() != tabs.Caption[i]) sheets[i]->SetCaption(tabs.Caption[i]);
        sheets[i]->SetTabVisible(tabs.Visible[i]);
    }
}

void TfmCorvaneMacro::pgTianFuChange() {
    FillCycleList(pZhiYeIni);
    cbCycleDefineChange();
}

void TfmCorvaneMacro::FillCycleList(CRWINIFILE* reader) {
    const TTabSheet* active = pgTianFu.ActivePage();
    std::vector<std::string> cycles;
    if (!ReadCycleList(reader, cbZhiYeList.Text(), active ? active->Caption() : std::string(), cycles))
        return;
    cbCycleDefine.Clear();
    for (const std::string& cycle : cycles) cbCycleDefine.Add(cycle);
    if (cbCycleDefine.Count() > 0) cbCycleDefine.SetItemIndex(0);
}

void TfmCorvaneMacro::cbCycleDefineChange() {
    BuildSpellKeyRows(pZhiYeIni);
    LoadKeySettings();
}

void TfmCorvaneMacro::BuildSpellKeyRows(CRWINIFILE* reader) {
    const TTabSheet* active = pgTianFu.ActivePage();
    strZhiYe = cbZhiYeList.Text();
    strTianFu = active ? active->Caption() : std::string();
    strCycle = cbCycleDefine.Text();
    if (!reader) return;
    ClearSpellKeyRows();
    if (strCycle.empty()) {
        cbFocusCast.SetEnabled(false);
        return;
    }
    const TSpellRowList rows = ReadSpellRows(reader, strCycle);
    cbFocusCast.SetEnabled(rows.EnableFocusCast);
    int k = 0;
    for (const std::string& skill : rows.Skills) {
        if (HasSpellKeyRow(skill) || k >= SPELL_ROW_COUNT) continue;
        TYPE_SPELLKEY& row = SpellKeys[k];
        row.SpellName = skill;
        row.cbSpell =
            std::make_unique<TCheckBox>(&sbKeysDefine, IDC_SPELL_BOX + k, 16, SpellRowTop(k), skill + ":");
        row.edtKey =
            std::make_unique<TEdit>(&sbKeysDefine, IDC_SPELL_KEY + k, 120, SpellRowTop(k), 140, 0, true);
        row.edtKey->OnKeyDown = [this](TWinControl& s, uint16_t& key, TShift sh) {
            edtCorvaneKeyKeyDown(s, key, sh);
        };
        row.edtKey->OnKeyUp = [this](TWinControl& s, uint16_t& key, TShift sh) {
            edtCorvaneKeyKeyUp(s, key, sh);
        };
        ++k;
    }
}

void TfmCorvaneMacro::ClearSpellKeyRows() {
    for (TYPE_SPELLKEY& row : SpellKeys) {
        row.SpellName.clear();
        row.cbSpell.reset();
        row.edtKey.reset();
    }
}

bool TfmCorvaneMacro::HasSpellKeyRow(const std::string& name) const {
    for (const TYPE_SPELLKEY& row : SpellKeys) {
        if (row.SpellName.empty()) return false;
        if (row.SpellName == name) return true;
    }
    return false;
}
