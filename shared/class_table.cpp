// The class index and code table.
#include "class_table.h"

// Row order is the class index, so moving a row changes what a stored index means; DK at 9 goes
// with cycle records 270 to 299.
const TYPE_CLASSCODE g_ClassCodes[ZHIYE_COUNT] = {
    {"LR", "猎人", "BRAMWELD_LR", "LR.INI"},   {"FS", "法师", "BRAMWELD_FS", "FS.INI"},
    {"SS", "术士", "BRAMWELD_SS", "SS.INI"},   {"ZS", "战士", "BRAMWELD_ZS", "ZS.INI"},
    {"DZ", "潜行者", "BRAMWELD_DZ", "DZ.INI"}, {"XD", "德鲁伊", "BRAMWELD_XD", "XD.INI"},
    {"SM", "萨满", "BRAMWELD_SM", "SM.INI"},   {"MS", "牧师", "BRAMWELD_MS", "MS.INI"},
    {"QS", "圣骑士", "BRAMWELD_QS", "QS.INI"}, {"DK", "死亡骑士", "BRAMWELD_DK", "DK.INI"},
};

const TYPE_CLASSCODE* FindClassCode(int nZhiYe) {
    if (nZhiYe < 0 || nZhiYe >= ZHIYE_COUNT) return nullptr;
    return &g_ClassCodes[nZhiYe];
}
