// The condition language: "!" becomes "1-", each condition term becomes its printed value, and the
// resulting arithmetic text is converted to postfix and evaluated over 32-bit floats. Numbers are
// printed and read by decimal_text.cpp, never by the C library, so the locale of the process
// that hosts the hook does not matter. Buffers are fixed and on the stack; every loop is bounded.
#include "condition.h"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "decimal_text.h"
#include "screen_state.h"

namespace {

enum class TFocusRead { Unchanged, Prefixed, ShiftedParam };

struct TTermName {
    const char* name;
    TFocusRead focus; // how the term is read with focus cast on and no "Dest" before it
};

constexpr TTermName kTerms[CONDITION_TERM_COUNT] = {
    {"Param", TFocusRead::ShiftedParam},  {"ParamDest", TFocusRead::Prefixed},
    {"HasBuff", TFocusRead::Unchanged},   {"BuffLeft", TFocusRead::Unchanged},
    {"BuffNum", TFocusRead::Unchanged},   {"HasDebuff", TFocusRead::Prefixed},
    {"DebuffLeft", TFocusRead::Prefixed}, {"DebuffNum", TFocusRead::Prefixed},
    {"HasDebuffA", TFocusRead::Prefixed}, {"DebuffLeftA", TFocusRead::Prefixed},
    {"DebuffNumA", TFocusRead::Prefixed}, {"SpellUsable", TFocusRead::Prefixed},
    {"SpellCD", TFocusRead::Unchanged},
};

constexpr int kIdMax = 2147483647;

// Where the term values come from: the cells of one screen read, or a function of the caller's.
struct TTermSource {
    TermValueFn Function;
    const TCellTable* Cells;
    float Value(const char* name, int id) const {
        return Cells ? GetStateValue(*Cells, name, id) : Function(name, id);
    }
};

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
bool IsLowOperator(char c) {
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
bool IsHighOperator(char c) {
    return c == '*' || c == '/';
}
bool IsOperator(char c) {
    return IsLowOperator(c) || IsHighOperator(c);
}
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Stores through memory: on an x87 unit this rounds an extended-precision result to a float.
// Where floats are computed as floats (SSE, FLT_EVAL_METHOD 0) the value already is one.
float StoreFloat(float value) {
#if FLT_EVAL_METHOD == 0
    return value;
#else
    volatile float stored = value;
    return stored;
#endif
}

const TTermName* FindTermName(const char* name) {
    for (const TTermName& term : kTerms)
        if (std::strcmp(term.name, name) == 0) return &term;
    return nullptr;
}

// The first place where name stands directly before a "[".
char* FindTerm(char* text, const char* name, size_t nameLength) {
    for (char* at = std::strstr(text, name); at; at = std::strstr(at + 1, name))
        if (at[nameLength] == '[') return at;
    return nullptr;
}

// atoi rules: leading white space, a sign, digits up to the first other character; saturated.
int ReadTermId(const char* text) {
    while (IsCSpace(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value <= kIdMax) value = value * 10 + (*text - '0');
    if (value > kIdMax) value = negative ? kIdMax + 1LL : kIdMax;
    return static_cast<int>(negative ? -value : value);
}

// Prints the value of one term; false when it cannot stand in the text as one number token.
bool PrintTermValue(const TTermName& term, int id, bool dest, uint8_t focusCast, const TTermSource& source,
                    char (&out)[CONDITION_VALUE_SIZE]) {
    char name[CONDITION_VALUE_SIZE] = "";
    if (!dest && focusCast && term.focus == TFocusRead::Prefixed) std::strcpy(name, "Focus");
    std::strcat(name, term.name);
    if (!dest && focusCast && term.focus == TFocusRead::ShiftedParam && id >= 33 && id <= 64) id += 16;
    float value = source.Value(name, id);
    if (value == 0.0f) value = 0.0f; // -0 would print as "-0.00"
    // A negative value would put a "-" operator into the text, infinity and NaN print as letters.
    if (!(value >= 0.0f) || value > FLT_MAX) return false;
    return FormatValue(out, "%.2f", value);
}

// Replaces text[span, end) by value; false when the result would not fit.
bool Splice(char (&text)[CONDITION_TEXT_SIZE], char* span, char* end, const char* value) {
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

// Appends to the postfix text, which holds at most 255 characters and a NUL.
struct TPostfixWriter {
    char (&text)[CONDITION_EVAL_SIZE];
    size_t length = 0;
    bool Put(char c) {
        if (length == CONDITION_EVAL_SIZE - 1) return false;
        text[length++] = c;
        text[length] = '\0';
        return true;
    }
};

// Moves operators to the output while mayPop lets the top go.
template <typename Pred> bool PopWhile(TStack<char>& ops, TPostfixWriter& out, Pred mayPop) {
    while (!ops.Empty() && mayPop(ops.Top()))
        if (!out.Put(ops.Pop())) return false;
    return true;
}

// One character (or a whole number) of the infix text at text[i]; advances i.
bool ConvertStep(const char* text, size_t& i, TStack<char>& ops, TPostfixWriter& out) {
    const char c = text[i];
    if (IsNumberChar(c)) {
        while (IsNumberChar(text[i]))
            if (!out.Put(text[i++])) return false;
        return out.Put(' ');
    }
    ++i;
    if (c == ' ') return true;
    if (c == '(') return ops.Push(c);
    if (IsLowOperator(c)) return PopWhile(ops, out, [](char top) { return top != '('; }) && ops.Push(c);
    if (IsHighOperator(c)) return PopWhile(ops, out, IsHighOperator) && ops.Push(c);
    if (c == ')') {
        if (!PopWhile(ops, out, [](char top) { return top != '('; }) || ops.Empty()) return false;
        ops.Pop();
        return true;
    }
    return false; // outside the language, the NUL of a text without "#" among them
}

bool ApplyOperator(TStack<float>& values, char op) {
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

// One token of the postfix text at postfix[pos]: an operator, or a number together with the
// character that ends it (for an unmatched "(" that is the "(" itself, and the number is empty).
bool EvaluateStep(const char* postfix, size_t& pos, TStack<float>& values) {
    if (IsOperator(postfix[pos])) return ApplyOperator(values, postfix[pos++]);
    const size_t start = pos;
    while (pos < CONDITION_EVAL_SIZE - 1 && IsNumberChar(postfix[pos])) ++pos;
    if (postfix[pos] == '\0' || !values.Push(ReadDecimal(postfix + start, postfix + pos))) return false;
    ++pos;
    return true;
}

// Every term of one name, replaced in place; null as for ReplaceConditionTerm.
char* ReplaceTerms(char (&text)[CONDITION_TEXT_SIZE], const TTermName& term, uint8_t focusCast,
                   const TTermSource& source) {
    const size_t nameLength = std::strlen(term.name);
    // Each round removes one "name[" and adds only digits and ".", so the text runs out of terms.
    for (size_t round = 0; round < CONDITION_TEXT_SIZE; ++round) {
        char* at = FindTerm(text, term.name, nameLength);
        if (!at) return text;
        const bool dest = at - text >= 4 && std::memcmp(at - 4, "Dest", 4) == 0;
        char* const idText = at + nameLength + 1;
        char* const close = std::strchr(idText, ']');
        char value[CONDITION_VALUE_SIZE];
        if (!close || !PrintTermValue(term, ReadTermId(idText), dest, focusCast, source, value) ||
            !Splice(text, dest ? at - 4 : at, close + 1, value))
            return nullptr;
    }
    return nullptr;
}

float Fail(bool& valid) {
    valid = false;
    return 0.0f;
}

// --- the compiled form ---
// An expression is translated once into the terms that its passes read (in the order the passes
// meet them) and a postfix program whose number tokens are constants or term values. Running it
// gives what the textual steps give: a term value stands in the text as its "%.2f" text and is
// read back as one number token, and every bound of the working text, the infix and the postfix
// text is checked with the printed lengths. An expression whose text would depend on the values
// in any other way (a term within the brackets of another, a value next to a digit or to another
// value, too many terms) keeps the textual steps.

constexpr int kMaxProgramTerms = 31;
constexpr int kMaxProgramItems = CONDITION_EVAL_SIZE;

// In the compiled text, term k stands as the control byte k + 1: no letter, digit, operator or
// "#". An expression that holds such a byte itself (a tab among them) keeps the textual steps.
bool IsSlot(char c) {
    return c >= 1 && c <= kMaxProgramTerms;
}

struct TProgramTerm {
    const char* Name;   // as the reader is asked for it ("Focus" + name, or the name)
    int Id;
    int16_t TextLength; // working text length after this replacement, each value taken as 1 byte
    bool BeforeEnd;     // stands before the first "#", so it is a token of the postfix text
};

struct TProgramItem {
    char Op;      // an operator, 'n' a constant number, 's' a term value
    uint8_t Term; // for 's'
    float Number; // for 'n'
};

enum class TProgramKind : uint8_t { Text, Zero, Program };

struct TConditionProgram {
    TProgramKind Kind = TProgramKind::Text;
    uint8_t TermCount = 0;
    uint16_t ItemCount = 0;
    int16_t FinalLength = 0;   // the working text without "#", each value taken as 1 byte
    int16_t PostfixLength = 0; // the postfix text, each value token taken as its space only
    TProgramTerm Terms[kMaxProgramTerms];
    TProgramItem Items[kMaxProgramItems];
};

const char* const kFocusNames[CONDITION_TERM_COUNT] = {
    "FocusParam",      "FocusParamDest",  "FocusHasBuff",     "FocusBuffLeft",   "FocusBuffNum",
    "FocusHasDebuff",  "FocusDebuffLeft", "FocusDebuffNum",   "FocusHasDebuffA", "FocusDebuffLeftA",
    "FocusDebuffNumA", "FocusSpellUsable", "FocusSpellCD",
};

// Replaces every term of one pass by its slot byte; false to keep the textual steps.
bool CompilePass(char (&text)[CONDITION_TEXT_SIZE], int pass, uint8_t focusCast, TConditionProgram& program) {
    const TTermName& term = kTerms[pass];
    const size_t nameLength = std::strlen(term.name);
    for (size_t round = 0; round < CONDITION_TEXT_SIZE; ++round) {
        char* at = FindTerm(text, term.name, nameLength);
        if (!at) return true;
        const bool dest = at - text >= 4 && std::memcmp(at - 4, "Dest", 4) == 0;
        char* const idText = at + nameLength + 1;
        char* const close = std::strchr(idText, ']');
        if (!close || program.TermCount == kMaxProgramTerms) return false;
        for (const char* p = idText; p < close; ++p)
            if (IsSlot(*p)) return false; // an id made of a value
        int id = ReadTermId(idText);
        const bool focus = !dest && focusCast;
        if (focus && term.focus == TFocusRead::ShiftedParam && id >= 33 && id <= 64) id += 16;
        TProgramTerm& t = program.Terms[program.TermCount];
        t.Name = focus && term.focus == TFocusRead::Prefixed ? kFocusNames[pass] : term.name;
        t.Id = id;
        const char slot[2] = {static_cast<char>(program.TermCount + 1), '\0'};
        ++program.TermCount;
        if (!Splice(text, dest ? at - 4 : at, close + 1, slot)) return false;
        t.TextLength = static_cast<int16_t>(std::strlen(text));
    }
    return false;
}

bool AddItem(TConditionProgram& program, char op, uint8_t term, float number) {
    if (program.ItemCount == kMaxProgramItems) return false;
    program.Items[program.ItemCount++] = TProgramItem{op, term, number};
    return true;
}

// ConvertToPostfix and the tokens of EvaluatePostfix, over the compiled text. False to keep the
// textual steps; Kind Zero when the text leaves the language whatever the values are.
bool CompilePostfix(const char* text, TConditionProgram& program) {
    TStack<char> ops;
    int length = 0;
    // an unmatched "(" goes out like an operator and is read as a number token without digits
    auto put = [&](char op) { ++length; return AddItem(program, op == '(' ? 'n' : op, 0, 0.0f); };
    auto zero = [&] { program.Kind = TProgramKind::Zero; return true; };
    for (size_t i = 0; text[i] != '#';) {
        const char c = text[i];
        if (IsSlot(c)) {
            if (IsNumberChar(text[i + 1]) || IsSlot(text[i + 1])) return false;
            if (!AddItem(program, 's', static_cast<uint8_t>(c - 1), 0.0f)) return false;
            program.Terms[c - 1].BeforeEnd = true;
            ++length; // its space; the value's own length is added when run
            ++i;
            continue;
        }
        if (IsNumberChar(c)) {
            const size_t start = i;
            while (IsNumberChar(text[i])) ++i;
            if (IsSlot(text[i])) return false;
            length += int(i - start) + 1;
            if (!AddItem(program, 'n', 0, ReadDecimal(text + start, text + i))) return false;
            continue;
        }
        ++i;
        if (c == ' ') continue;
        if (c == '(') {
            if (!ops.Push(c)) return zero();
        } else if (IsLowOperator(c) || IsHighOperator(c)) {
            while (!ops.Empty() && (IsLowOperator(c) ? ops.Top() != '(' : IsHighOperator(ops.Top())))
                if (!put(ops.Pop())) return false;
            if (!ops.Push(c)) return zero();
        } else if (c == ')') {
            while (!ops.Empty() && ops.Top() != '(')
                if (!put(ops.Pop())) return false;
            if (ops.Empty()) return zero();
            ops.Pop();
        } else {
            return zero(); // outside the language, whatever the values
        }
    }
    while (!ops.Empty())
        if (!put(ops.Pop())) return false;
    program.PostfixLength = static_cast<int16_t>(length + 1);
    return true;
}

void CompileCondition(const char* expression, uint8_t focusCast, TConditionProgram& program) {
    program.Kind = TProgramKind::Text;
    program.TermCount = 0;
    program.ItemCount = 0;
    char text[CONDITION_TEXT_SIZE];
    const size_t length = strnlen(expression, CONDITION_EXPRESSION_SIZE);
    if (length == CONDITION_EXPRESSION_SIZE) return;
    for (size_t i = 0; i < length; ++i)
        if (IsSlot(expression[i])) return;
    std::memcpy(text, expression, length);
    text[length] = '\0';
    if (!ReplaceNotOperator(text)) return;
    for (int pass = 0; pass < CONDITION_TERM_COUNT; ++pass)
        if (!CompilePass(text, pass, focusCast, program)) return;
    program.FinalLength = static_cast<int16_t>(std::strlen(text));
    for (int k = 0; k < program.TermCount; ++k) program.Terms[k].BeforeEnd = false;
    // the textual steps append "#" when there is room: without it every result is 0
    if (program.FinalLength + 1 >= int(CONDITION_TEXT_SIZE)) {
        program.Kind = TProgramKind::Text;
        return;
    }
    text[program.FinalLength] = '#';
    text[program.FinalLength + 1] = '\0';
    program.Kind = TProgramKind::Program;
    if (!CompilePostfix(text, program)) program.Kind = TProgramKind::Text;
}

// The number that the "%.2f" text of value reads back as, and that text's length; false when
// only printing tells (values of 2^53 / 100 and more).
bool PrintedValue(float value, float* number, int* length) {
    const double scaled = static_cast<double>(value) * 100.0; // exact: 24 bits times 7
    if (!(scaled < 9007199254740992.0)) return false;
    // whole hundredths: a 32-bit conversion where it suffices (one instruction in a 32-bit
    // process, where a 64-bit one is a library call)
    const bool small = scaled < 2147483647.0;
    double whole = small ? static_cast<double>(static_cast<int32_t>(scaled))
                         : static_cast<double>(static_cast<uint64_t>(scaled));
    const double rest = scaled - whole;
    const bool odd = small ? (static_cast<int32_t>(whole) & 1) != 0 : (static_cast<uint64_t>(whole) & 1) != 0;
    if (rest > 0.5 || (rest == 0.5 && odd)) whole += 1.0;
    const auto n = small ? static_cast<uint64_t>(static_cast<int32_t>(whole)) : static_cast<uint64_t>(whole);
    // "%.2f" prints at least three digits ("0.05"); most values stay below 10
    int digits = 3;
    for (uint64_t bound = 1000; n >= bound && digits < 16; bound *= 10) ++digits;
    *length = digits + 1;
    // n / 100 to the nearest double, then to the nearest float: what reading the text gives
    *number = static_cast<float>(whole / 100.0);
    return true;
}

// CheckConditionByText over a term source.
int CheckByText(const char* expression, uint8_t focusCast, const TTermSource& source) {
    char text[CONDITION_TEXT_SIZE];
    const size_t length = strnlen(expression, CONDITION_EXPRESSION_SIZE);
    if (length == CONDITION_EXPRESSION_SIZE) return 0;
    std::memcpy(text, expression, length);
    text[length] = '\0';
    if (!ReplaceNotOperator(text)) return 0;
    for (const TTermName& term : kTerms)
        if (!ReplaceTerms(text, term, focusCast, source)) return 0;
    const size_t end = std::strlen(text);
    if (end + 1 >= CONDITION_TEXT_SIZE) return 0;
    text[end] = '#';
    text[end + 1] = '\0';
    bool valid = true;
    const float value = EvaluateExpression(text, valid);
    return valid && value > 0.0f ? 1 : 0;
}

// The textual result for the expression, from the program and the term values.
int RunConditionProgram(const TConditionProgram& program, const char* expression, uint8_t focusCast,
                        const TTermSource& source) {
    if (program.Kind == TProgramKind::Text) return CheckByText(expression, focusCast, source);
    if (program.Kind == TProgramKind::Zero) return 0;
    float numbers[kMaxProgramTerms];
    int grown = 0, postfixGrown = 0;
    for (int k = 0; k < program.TermCount; ++k) {
        const TProgramTerm& t = program.Terms[k];
        float value = source.Value(t.Name, t.Id);
        if (value == 0.0f) value = 0.0f;
        if (!(value >= 0.0f) || value > FLT_MAX) return 0;
        int length;
        if (!PrintedValue(value, &numbers[k], &length)) {
            char printed[CONDITION_VALUE_SIZE];
            if (!FormatValue(printed, "%.2f", value)) return 0;
            length = static_cast<int>(std::strlen(printed));
            numbers[k] = ReadDecimal(printed, printed + length);
        }
        grown += length - 1;
        if (t.TextLength + grown >= int(CONDITION_TEXT_SIZE)) return 0;
        if (t.BeforeEnd) postfixGrown += length;
    }
    // "#" appended, then the infix bound (254 bytes with it) and the postfix bound (255)
    if (program.FinalLength + grown + 1 >= int(CONDITION_TEXT_SIZE)) return 0;
    if (program.FinalLength + grown + 1 > int(CONDITION_EVAL_SIZE) - 2) return 0;
    if (program.PostfixLength + postfixGrown > int(CONDITION_EVAL_SIZE) - 1) return 0;
    TStack<float> values;
    for (int i = 0; i < program.ItemCount; ++i) {
        const TProgramItem& item = program.Items[i];
        if (item.Op == 'n' || item.Op == 's') {
            if (!values.Push(item.Op == 'n' ? item.Number : numbers[item.Term])) return 0;
        } else if (!ApplyOperator(values, item.Op)) {
            return 0;
        }
    }
    return !values.Empty() && values.Top() > 0.0f ? 1 : 0;
}

// A hash of the expression's bytes and the flag, eight bytes at a time.
uint32_t HashExpression(const char* expression, size_t length, bool focus) {
    // words of the machine's width: 64-bit products cost three multiplies in a 32-bit process
    using TWord = size_t;
    constexpr TWord kMultiplier = sizeof(TWord) == 8 ? TWord(0xFF51AFD7ED558CCDull) : TWord(0x85EBCA6Bu);
    constexpr int kShift = sizeof(TWord) == 8 ? 29 : 15;
    TWord hash = TWord(0x9E3779B97F4A7C15ull) ^ (TWord(length) << 1) ^ (focus ? 1u : 0u);
    size_t i = 0;
    for (; i + sizeof(TWord) <= length; i += sizeof(TWord)) {
        TWord word;
        std::memcpy(&word, expression + i, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> kShift;
    }
    TWord tail = 0;
    for (size_t k = 0; i + k < length; ++k) tail |= TWord(uint8_t(expression[i + k])) << (8 * k);
    hash = (hash ^ tail) * kMultiplier;
    hash ^= hash >> kShift;
    return static_cast<uint32_t>(hash ^ (hash >> (4 * sizeof(TWord))));
}

// Compiled expressions of this process, keyed by their bytes and the focus cast flag; a fixed
// number of places, each expression in the place its hash gives, a newer one replacing an older.
// One thread at a time: a thread that finds the cache taken compiles on its own stack.
class TConditionCache {
public:
    bool TryTake() { return !m_busy.test_and_set(std::memory_order_acquire); }
    void Give() { m_busy.clear(std::memory_order_release); }

    const TConditionProgram& Find(const char* expression, uint8_t focusCast) {
        const size_t length = strnlen(expression, CONDITION_EXPRESSION_SIZE);
        const bool focus = focusCast != 0; // the passes only test the flag for nonzero
        const uint32_t hash = HashExpression(expression, length, focus);
        // four places from the hash's own; a miss replaces the one used longest ago
        TEntry* oldest = nullptr;
        ++m_clock;
        for (size_t probe = 0; probe < kWays; ++probe) {
            TEntry& entry = m_entries[(hash + probe) % kPlaces];
            if (entry.Used && entry.Hash == hash && entry.Focus == focus && entry.Length == length &&
                std::memcmp(entry.Expression, expression, length) == 0) {
                entry.LastUse = m_clock;
                return entry.Program;
            }
            if (!oldest || !entry.Used || (oldest->Used && entry.LastUse < oldest->LastUse)) oldest = &entry;
        }
        TEntry& entry = *oldest;
        entry.Used = true;
        entry.Hash = hash;
        entry.Focus = focus;
        entry.Length = static_cast<uint16_t>(length);
        entry.LastUse = m_clock;
        std::memcpy(entry.Expression, expression, length);
        CompileCondition(expression, focusCast, entry.Program);
        return entry.Program;
    }

private:
    static constexpr size_t kPlaces = 256, kWays = 4;
    struct TEntry {
        bool Used = false;
        bool Focus = false;
        uint16_t Length = 0;
        uint32_t Hash = 0;
        uint64_t LastUse = 0;
        char Expression[CONDITION_EXPRESSION_SIZE];
        TConditionProgram Program;
    };
    uint64_t m_clock = 0;
    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    TEntry m_entries[kPlaces];
};

TConditionCache& ConditionCache() {
    static TConditionCache cache; // constant-initialised, never allocated
    return cache;
}

} // namespace

const char* const g_ConditionTermNames[CONDITION_TERM_COUNT] = {
    kTerms[0].name,  kTerms[1].name,  kTerms[2].name,  kTerms[3].name, kTerms[4].name,
    kTerms[5].name,  kTerms[6].name,  kTerms[7].name,  kTerms[8].name, kTerms[9].name,
    kTerms[10].name, kTerms[11].name, kTerms[12].name,
};

char* ReplaceNotOperator(char (&text)[CONDITION_TEXT_SIZE]) noexcept {
    size_t length = strnlen(text, CONDITION_TEXT_SIZE);
    if (length == CONDITION_TEXT_SIZE) return nullptr;
    // "1-" holds no "!", so going on after it finds what a search from the start would find.
    for (char* bang = std::strchr(text, '!'); bang; bang = std::strchr(bang + 2, '!')) {
        if (length + 1 >= CONDITION_TEXT_SIZE) return nullptr;
        std::memmove(bang + 2, bang + 1, length - size_t(bang - text));
        bang[0] = '1';
        bang[1] = '-';
        ++length;
    }
    return text;
}

char* ReplaceConditionTerm(char (&text)[CONDITION_TEXT_SIZE], const char* name, uint8_t focusCast,
                           TermValueFn getValue) noexcept {
    const TTermName* term = name ? FindTermName(name) : nullptr;
    if (!term || !getValue || strnlen(text, CONDITION_TEXT_SIZE) == CONDITION_TEXT_SIZE) return nullptr;
    return ReplaceTerms(text, *term, focusCast, TTermSource{getValue, nullptr});
}

bool FormatValue(char (&out)[CONDITION_VALUE_SIZE], const char* format, float value) noexcept {
    if (!format || format[0] != '%' || format[1] != '.' || format[2] < '0' || format[2] > '9' ||
        format[3] != 'f' || format[4] != '\0')
        return false;
    return FormatFixed(out, sizeof out, value, format[2] - '0');
}

bool ConvertToPostfix(const char* text, char (&postfix)[CONDITION_EVAL_SIZE]) noexcept {
    postfix[0] = '\0';
    if (!text) return false;
    char infix[CONDITION_EVAL_SIZE];
    const size_t length = strnlen(text, CONDITION_EVAL_SIZE - 1);
    if (length > CONDITION_EVAL_SIZE - 2) return false; // 254 bytes with the "#", and the NUL
    std::memcpy(infix, text, length);
    infix[length] = '\0';
    TStack<char> ops;
    TPostfixWriter out{postfix};
    for (size_t i = 0; infix[i] != '#';)
        if (!ConvertStep(infix, i, ops, out)) return false;
    return PopWhile(ops, out, [](char) { return true; }) && out.Put(' ');
}

float EvaluateExpression(const char* text, bool& valid) noexcept {
    char postfix[CONDITION_EVAL_SIZE];
    if (!ConvertToPostfix(text, postfix)) return Fail(valid);
    return EvaluatePostfix(postfix, valid);
}

float EvaluatePostfix(const char* postfix, bool& valid) noexcept {
    if (!postfix) return Fail(valid);
    TStack<float> values;
    size_t pos = 0;
    do {
        if (!EvaluateStep(postfix, pos, values) || pos >= CONDITION_EVAL_SIZE - 1) return Fail(valid);
    } while (postfix[pos] != ' ');
    if (values.Empty()) return Fail(valid);
    return values.Top();
}

int CheckConditionByText(const char* expression, uint8_t focusCast, TermValueFn getValue) noexcept {
    if (!expression || !getValue) return 0;
    return CheckByText(expression, focusCast, TTermSource{getValue, nullptr});
}

namespace {

int CheckWithCache(const char* expression, uint8_t focusCast, const TTermSource& source) {
    TConditionCache& cache = ConditionCache();
    if (!cache.TryTake()) {
        TConditionProgram program;
        CompileCondition(expression, focusCast, program);
        return RunConditionProgram(program, expression, focusCast, source);
    }
    const TConditionProgram& program = cache.Find(expression, focusCast);
    const int result = RunConditionProgram(program, expression, focusCast, source);
    cache.Give();
    return result;
}

} // namespace

int CheckCondition(const char* expression, uint8_t focusCast, TermValueFn getValue) noexcept {
    if (!expression || !getValue) return 0;
    return CheckWithCache(expression, focusCast, TTermSource{getValue, nullptr});
}

int CheckCondition(const char* expression, uint8_t focusCast, const TCellTable& cells) noexcept {
    if (!expression) return 0;
    return CheckWithCache(expression, focusCast, TTermSource{nullptr, &cells});
}
