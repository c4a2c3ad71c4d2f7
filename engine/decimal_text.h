// Decimal number text that does not depend on the C library's locale: printing a float with a
// fixed number of decimals as printf's "%.Nf" does in the "C" locale, and reading digits and "."
// as atof does in the "C" locale, with the result stored as a float. Integer arithmetic only, so
// neither the process's locale nor its floating-point control word changes a result.
// Used by the condition language (condition.cpp).
#pragma once

#include <cstddef>

// The longest number text that ReadDecimal looks at; characters after it are ignored.
constexpr size_t DECIMAL_TEXT_MAX = 255;

// Writes value with `decimals` (0 to 9) decimals, round half to even on the exact binary value,
// a "-" for a set sign bit, and a NUL into out[0..size). False, with out unchanged, for an
// infinity, a NaN, a decimals count outside 0 to 9 or a text that does not fit.
bool FormatFixed(char* out, size_t size, float value, int decimals) noexcept;

// The longest leading part of [first, last) of the form digits, optionally "." and digits, with
// at least one digit, converted to the nearest double and then to the nearest float (as
// (float)atof would); 0 when there is no such part. Looks at most DECIMAL_TEXT_MAX characters.
float ReadDecimal(const char* first, const char* last) noexcept;
