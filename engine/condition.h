// The condition language of the cycle entries: CheckCondition decides whether an entry's
// expression holds for the screen state, and the steps it runs are declared for their tests.
// Every step works on fixed buffers of the caller or on its own stack, never on the heap.
// The term values come from the cells of one screen read (GetStateValue, screen_state.h) or from a
// function the caller passes.
#pragma once

#include <cstddef>
#include <cstdint>

struct TCellTable;

// The value of one condition term: name (at most 63 bytes, possibly "Focus" + a term name) and id.
using TermValueFn = float (*)(const char* name, int id);

constexpr size_t CONDITION_EXPRESSION_SIZE = 256; // an expression of at most 255 bytes and its NUL
constexpr size_t CONDITION_TEXT_SIZE = 260;       // the working text: 259 characters and the NUL
constexpr size_t CONDITION_VALUE_SIZE = 64;       // one printed term value and its NUL
constexpr size_t CONDITION_EVAL_SIZE = 256;       // infix copy, postfix text, both stacks
constexpr int CONDITION_TERM_COUNT = 13;

// 1 when the expression holds, else 0; also 0 for everything outside the language (an unknown
// character, a division by 0, too few values, a text that outgrows its buffer, a term value
// that is negative, infinite or NaN). Reads at most CONDITION_EXPRESSION_SIZE bytes of it.
// The terms are read from the cells of one screen read.
int CheckCondition(const char* expression, uint8_t focusCast, const TCellTable& cells) noexcept;
int CheckCondition(const char* expression, uint8_t focusCast, TermValueFn getValue) noexcept;

// The same result by the textual steps below, run one after another on the text. CheckCondition
// runs a compiled form of the expression, kept in a bounded cache; these steps define its result.
int CheckConditionByText(const char* expression, uint8_t focusCast, TermValueFn getValue) noexcept;

// The term names in the order of their replacement passes.
extern const char* const g_ConditionTermNames[CONDITION_TERM_COUNT];

// Rewrites every "!" as "1-" in place. Null when the text has no NUL or would outgrow the buffer.
char* ReplaceNotOperator(char (&text)[CONDITION_TEXT_SIZE]) noexcept;

// Replaces, in place, every term of the given name by its value printed with "%.2f". Null when a
// term's "[" has no "]", a value cannot be printed as a plain number, or the text would outgrow
// the buffer.
char* ReplaceConditionTerm(char (&text)[CONDITION_TEXT_SIZE], const char* name, uint8_t focusCast,
                           TermValueFn getValue) noexcept;

// printf-style into the 64-byte buffer, for the formats "%.Nf" (N from 0 to 9) and one float.
// False for any other format, an infinity or a NaN.
bool FormatValue(char (&out)[CONDITION_VALUE_SIZE], const char* format, float value) noexcept;

// The infix text (ending in "#", at most 254 bytes with it) as postfix text, NUL-terminated.
// False for a character outside the language, a ")" without "(", or an outgrown buffer.
bool ConvertToPostfix(const char* text, char (&postfix)[CONDITION_EVAL_SIZE]) noexcept;

// Converts and evaluates the infix text; valid becomes false when it leaves the language.
float EvaluateExpression(const char* text, bool& valid) noexcept;

// Evaluates a postfix text up to its ending space; valid becomes false for a division by 0, an
// operator with fewer than two values, a text without its ending space, or no value at all.
float EvaluatePostfix(const char* postfix, bool& valid) noexcept;
