// What the main window's choice chain reads from the class data: the class list and the class
// behind a list item, the talent tabs, a tree's cycles, a cycle's spell rows and focus-cast
// permission, and the cycle description. Portable; the forms put the results into controls.
#pragma once

#include <string>
#include <vector>

#include "class_readers.h"

// Class indices in the order of the class list (LR FS DZ ZS SS XD QS DK MS SM) and in the order
// in which a list item's class is looked up (LR FS ZS DZ SS XD SM QS MS DK). The lookup order
// decides only between loaded classes of the same Employment.
extern const int CLASS_LIST_ORDER[ZHIYE_COUNT];
extern const int CLASS_LOOKUP_ORDER[ZHIYE_COUNT];

// The class list: the non-empty Employment of each class with a reader, in list order.
std::vector<std::string> BuildClassList();

// The list position that the deferred start selects for LastEmployment: that position when it is
// less than itemCount (a negative one gives -1, none), else 0, or -1 when the list is empty.
int StartClassPosition(int lastEmployment, int itemCount);

// The reader of the first class in lookup order whose Employment (260-byte read) equals
// employment byte for byte; null when none does.
CRWINIFILE* FindClassReader(const std::string& employment);

// The talent tabs: captions and visibility, as the page control holds them.
struct TTalentTabs {
    std::string Caption[3];
    bool Visible[3] = {true, true, true};
};
// False, and tabs untouched, for no reader or an empty Employment. Else tab 1 is visible (its
// caption Talent1 when that is not empty, else kept); tabs 2 and 3 are visible with their caption
// when Talent2 / Talent3 is not empty, else hidden with the caption kept.
bool ReadTalentTabs(CRWINIFILE* reader, TTalentTabs& tabs);

// False, and cycles untouched, for no reader, an empty class text or an empty talent name. Else
// cycles := the non-empty Cycle1 to Cycle10 of the talent's section, in order, gaps closed up.
bool ReadCycleList(CRWINIFILE* reader, const std::string& className, const std::string& talentName,
                   std::vector<std::string>& cycles);

// The most spell rows a cycle has (Condition1 to Condition127 are read).
constexpr int SPELL_ROW_COUNT = 127;

struct TSpellRowList {
    bool EnableFocusCast = false;
    std::vector<std::string> Skills;
};
// The cycle's EnableFocusCast (integer, default 0; not 0 enables the focus-cast box) and its
// skills: the skill names of Condition1 to Condition127 (all read, gaps skipped) that are not ""
// and not "IDLE" (bytes compared), each once, at the place of its first condition.
TSpellRowList ReadSpellRows(CRWINIFILE* reader, const std::string& cycle);

// The top of spell row k in the scroll box: rows 24 pixels apart, the first at 12.
int SpellRowTop(int k);

// The reader of the first class index 0 to 9 whose Employment, read into a 256-byte buffer,
// equals employment byte for byte; null when none does.
CRWINIFILE* FindDescReader(const std::string& employment);

// The cycle's description lines: Desc1, Desc2, ... (256-byte reads) up to the first empty one.
std::vector<std::string> ReadCycleDesc(CRWINIFILE* reader, const std::string& cycle);
