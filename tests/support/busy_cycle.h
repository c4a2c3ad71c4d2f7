// Benchmark helper: a busy screen state (twenty buffs and twenty spells on the lists, so that a
// term's list walk has the length of a full screen) and a cycle of 100 conditions of the length
// class data uses over it, of which only the last holds. Header-only.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "condition.h"
#include "support/screen_painter.h"

inline painter::TGameState BusyGameState() {
    painter::TGameState state;
    state.ZhiYe = 2;
    state.TianFu = 1;
    state.Params[2] = 30;
    for (int i = 0; i < 20; ++i) state.Buffs.push_back(painter::Buff(48441 + 2 * i, 27, 3));
    for (int i = 0; i < 20; ++i) state.Spells.push_back(painter::Spell(7000 + 7 * i, 3, i % 3 ? 45 : 0));
    return state;
}

inline std::vector<std::string> BusyCycle() {
    std::vector<std::string> cycle;
    char text[CONDITION_EXPRESSION_SIZE];
    for (int i = 0; i < 99; ++i) {
        const int spell = 7000 + 7 * (i % 20), aura = 48441 + 2 * (i % 20);
        std::snprintf(text, sizeof text, "(SpellCD[%d]<1)&SpellUsable[%d]&(Param[3]>50)&!HasBuff[%d]", spell,
                      spell, aura);
        cycle.push_back(text);
    }
    cycle.push_back("(Param[3]>20)&(SpellCD[7000]<1)&SpellUsable[7000]&HasBuff[48441]");
    return cycle;
}
