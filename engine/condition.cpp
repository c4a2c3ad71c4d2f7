// The condition language by its textual steps, which define it: "!" becomes "1-", each condition
// term becomes its printed value, and the resulting arithmetic text is converted to postfix and
// evaluated over 32-bit floats. CheckConditionByText runs them one after another; the compiled
// form (condition_program.cpp) must give the same result, and the fuzz targets hold it to this
// one. Numbers are printed and read by decimal_text.cpp, never by the C library, so the locale of
// the process that hosts the hook does not matter. Buffers are fixed and on the stack; every loop
// is bounded.
#include "condition.h"

#include <cstring>

#include "condition_parts.h"
#include "decimal_text.h"

namespace condition_parts {

namespace {

const TTermName* FindTermName(const char* name) {
    for (const TTermName& term : kTerms)
        if (std::strcmp(term.name, name) == 0) return &term;
    return nullptr;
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
        TTermAt at;
        if (!FindTerm(text, term.name, nameLength, at)) return text;
        char value[CONDITION_VALUE_SIZE];
        if (!at.Close || !PrintTermValue(term, ReadTermId(at.IdText), at.Dest, focusCast, source, value) ||
            !Splice(text, at.Start, at.Close + 1, value))
            return nullptr;
    }
    return nullptr;
}

float Fail(bool& valid) {
    valid = false;
    return 0.0f;
}

} // namespace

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

} // namespace condition_parts

using namespace condition_parts;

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
