// What the two forms of the condition language share: the term names and how focus cast reads
// them, where term values come from, the characters and operators of the arithmetic text, and
// the bounded value stack. condition.cpp holds the textual steps that define the language,
// condition_program.cpp the compiled form that the hooks run; nothing else includes this file.
#pragma once

#include <cfloat>
#include <cstring>

#include "condition.h"
#include "screen_state.h"

namespace condition_parts {

enum class TFocusRead { Unchanged, Prefixed, ShiftedParam };

struct TTermName {
    const char* name;
    TFocusRead focus; // how the term is read with focus cast on and no "Dest" before it
};

inline constexpr TTermName kTerms[CONDITION_TERM_COUNT] = {
    {"Param", TFocusRead::ShiftedParam},  {"ParamDest", TFocusRead::Prefixed},
    {"HasBuff", TFocusRead::Unchanged},   {"BuffLeft", TFocusRead::Unchanged},
    {"BuffNum", TFocusRead::Unchanged},   {"HasDebuff", TFocusRead::Prefixed},
    {"DebuffLeft", TFocusRead::Prefixed}, {"DebuffNum", TFocusRead::Prefixed},
    {"HasDebuffA", TFocusRead::Prefixed}, {"DebuffLeftA", TFocusRead::Prefixed},
    {"DebuffNumA", TFocusRead::Prefixed}, {"SpellUsable", TFocusRead::Prefixed},
    {"SpellCD", TFocusRead::Unchanged},
};

inline constexpr int kIdMax = 2147483647;

// Where the term values come from: the cells of one screen read, or a function of the caller's.
struct TTermSource {
    TermValueFn Function;
    const TCellTable* Cells;
    float Value(const char* name, int id) const {
        return Cells ? GetStateValue(*Cells, name, id) : Function(name, id);
    }
};

inline bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
inline bool IsLowOperator(char c) {
    switch (c) {
    case '&':
    case '+':
    case '-':
    case '<':
    case '=':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}
inline bool IsHighOperator(char c) {
    return c == '*' || c == '/';
}
inline bool IsOperator(char c) {
    return IsLowOperator(c) || IsHighOperator(c);
}
inline bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Stores through memory: on an x87 unit this rounds an extended-precision result to a float.
// Where floats are computed as floats (SSE, FLT_EVAL_METHOD 0) the value already is one.
inline float StoreFloat(float value) {
#if FLT_EVAL_METHOD == 0
    return value;
#else
    volatile float stored = value;
    return stored;
#endif
}

// One term of the text: where it starts ("Dest" included when it stands before the name), the
// text of its id, and its "]" (null when it has none).
struct TTermAt {
    char* Start;
    bool Dest;
    char* IdText;
    char* Close;
};

// The first term of the name in the text, where the name stands directly before a "["; false
// when there is none.
inline bool FindTerm(char* text, const char* name, size_t nameLength, TTermAt& term) {
    for (char* at = std::strstr(text, name); at; at = std::strstr(at + 1, name)) {
        if (at[nameLength] != '[') continue;
        term.Dest = at - text >= 4 && std::memcmp(at - 4, "Dest", 4) == 0;
        term.Start = term.Dest ? at - 4 : at;
        term.IdText = at + nameLength + 1;
        term.Close = std::strchr(term.IdText, ']');
        return true;
    }
    return false;
}

// atoi rules: leading white space, a sign, digits up to the first other character; saturated.
inline int ReadTermId(const char* text) {
    while (IsCSpace(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value <= kIdMax) value = value * 10 + (*text - '0');
    if (value > kIdMax) value = negative ? kIdMax + 1LL : kIdMax;
    return static_cast<int>(negative ? -value : value);
}

// Replaces text[span, end) by value; false when the result would not fit.
inline bool Splice(char (&text)[CONDITION_TEXT_SIZE], char* span, char* end, const char* value) {
    const size_t valueLength = std::strlen(value), tailLength = std::strlen(end) + 1;
    const size_t headLength = size_t(span - text);
    if (headLength + valueLength + tailLength > CONDITION_TEXT_SIZE) return false;
    std::memmove(span + valueLength, end, tailLength);
    std::memcpy(span, value, valueLength);
    return true;
}

// A bounded stack of operators or values, filled from the bottom.
template <typename T> struct TStack {
    T items[CONDITION_EVAL_SIZE - 1];
    size_t count = 0;
    bool Push(T item) {
        if (count == CONDITION_EVAL_SIZE - 1) return false;
        items[count++] = item;
        return true;
    }
    T Pop() { return items[--count]; }
    T Top() const { return items[count - 1]; }
    bool Empty() const { return count == 0; }
};

inline bool ApplyOperator(TStack<float>& values, char op) {
    if (values.count < 2) return false;
    const float b = values.Pop(), a = values.Pop();
    float result;
    switch (op) {
    case '+':
        result = a + b;
        break;
    case '-':
        result = a - b;
        break;
    case '*':
        result = a * b;
        break;
    case '/':
        if (b == 0.0f) return false;
        result = a / b;
        break;
    case '<':
        result = a < b ? 1.0f : 0.0f;
        break;
    case '>':
        result = a > b ? 1.0f : 0.0f;
        break;
    case '=':
        result = a == b ? 1.0f : 0.0f;
        break;
    case '&':
        result = a != 0.0f && b != 0.0f ? 1.0f : 0.0f;
        break;
    default:
        result = a != 0.0f || b != 0.0f ? 1.0f : 0.0f;
        break; // '|'
    }
    return values.Push(StoreFloat(result));
}

// CheckConditionByText over a term source (condition.cpp): the result that the compiled form
// must give, and the one it falls back on.
int CheckByText(const char* expression, uint8_t focusCast, const TTermSource& source);

} // namespace condition_parts
