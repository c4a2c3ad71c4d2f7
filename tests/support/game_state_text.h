// A game state for the screen painter as a small text, one item a line: how a test tells the
// stand-in game what to draw. Header-only and portable.
//   class 2            talent 2                 param 4 55
//   buff ID TENTHS COUNT                        debuff ID TENTHS COUNT BYPLAYER
//   focusdebuff ID TENTHS COUNT BYPLAYER        spell ID FLAGS COOLDOWN_TENTHS
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/screen_painter.h"

namespace painter {

inline std::string FormatGameState(const TGameState& state) {
    std::ostringstream out;
    out << "class " << state.ZhiYe << "\ntalent " << state.TianFu << "\n";
    for (size_t n = 3; n <= state.Params.size(); ++n)
        if (state.Params[n - 1] != 0) out << "param " << n << " " << state.Params[n - 1] << "\n";
    const auto aura = [&out](const char* word, const std::vector<TEntry>& list, bool withOwner) {
        for (const TEntry& e : list) {
            out << word << " " << e.Id << " " << unsigned{e.Blue} << " " << unsigned{e.Green};
            if (withOwner) out << " " << unsigned{e.Red};
            out << "\n";
        }
    };
    aura("buff", state.Buffs, false);
    aura("debuff", state.Debuffs, true);
    aura("focusdebuff", state.FocusDebuffs, true);
    for (const TEntry& e : state.Spells) {
        const unsigned cooldown = e.Red / 3 * 85 + e.Green / 3;
        out << "spell " << e.Id << " " << e.Blue / 3 << " " << cooldown << "\n";
    }
    return out.str();
}

// False on a line it does not understand; the lines before it are kept.
inline bool ParseGameState(const std::string& text, TGameState& state) {
    state = TGameState{};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        unsigned a = 0, b = 0, c = 0, d = 0;
        words >> a >> b >> c >> d;
        const auto byte = [](unsigned v) { return static_cast<uint8_t>(v & 0xFF); };
        if (word == "class")
            state.ZhiYe = static_cast<int>(a);
        else if (word == "talent")
            state.TianFu = static_cast<int>(a);
        else if (word == "param" && a >= 3 && a <= state.Params.size())
            state.Params[a - 1] = b;
        else if (word == "buff")
            state.Buffs.push_back(Buff(a, byte(b), byte(c)));
        else if (word == "debuff")
            state.Debuffs.push_back(Debuff(a, byte(b), byte(c), d != 0));
        else if (word == "focusdebuff")
            state.FocusDebuffs.push_back(Debuff(a, byte(b), byte(c), d != 0));
        else if (word == "spell")
            state.Spells.push_back(Spell(a, b, c));
        else
            return false;
    }
    return true;
}

} // namespace painter
