// The compiled form of the condition language, which the hooks run: each expression translated
// once into the terms it reads and a postfix program over them, kept in a bounded cache of this
// process, and run for every check. It gives what the textual steps of condition.cpp give; an
// expression whose result only the text can tell keeps those steps.
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "condition.h"
#include "condition_parts.h"
#include "decimal_text.h"

using namespace condition_parts;

namespace {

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
    const char* Name; // as the reader is asked for it ("Focus" + name, or the name)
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
    "FocusParam",      "FocusParamDest",   "FocusHasBuff",   "FocusBuffLeft",   "FocusBuffNum",
    "FocusHasDebuff",  "FocusDebuffLeft",  "FocusDebuffNum", "FocusHasDebuffA", "FocusDebuffLeftA",
    "FocusDebuffNumA", "FocusSpellUsable", "FocusSpellCD",
};

// Replaces every term of one pass by its slot byte; false to keep the textual steps.
bool CompilePass(char (&text)[CONDITION_TEXT_SIZE], int pass, uint8_t focusCast, TConditionProgram& program) {
    const TTermName& term = kTerms[pass];
    const size_t nameLength = std::strlen(term.name);
    for (size_t round = 0; round < CONDITION_TEXT_SIZE; ++round) {
        TTermAt at;
        if (!FindTerm(text, term.name, nameLength, at)) return true;
        if (!at.Close || program.TermCount == kMaxProgramTerms) return false;
        for (const char* p = at.IdText; p < at.Close; ++p)
            if (IsSlot(*p)) return false; // an id made of a value
        int id = ReadTermId(at.IdText);
        const bool focus = !at.Dest && focusCast;
        if (focus && term.focus == TFocusRead::ShiftedParam && id >= 33 && id <= 64) id += 16;
        TProgramTerm& t = program.Terms[program.TermCount];
        t.Name = focus && term.focus == TFocusRead::Prefixed ? kFocusNames[pass] : term.name;
        t.Id = id;
        const char slot[2] = {static_cast<char>(program.TermCount + 1), '\0'};
        ++program.TermCount;
        if (!Splice(text, at.Start, at.Close + 1, slot)) return false;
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
    auto put = [&](char op) {
        ++length;
        return AddItem(program, op == '(' ? 'n' : op, 0, 0.0f);
    };
    auto zero = [&] {
        program.Kind = TProgramKind::Zero;
        return true;
    };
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
