// The string-to-integer conversion that settings edits go through (the port of the update
// dialog): what it accepts and the error text it gives are the ones a user of the platform's
// conversion knows.
#pragma once

#include <stdexcept>
#include <string>

// A text that is not an integer; what() is "'text' is not a valid integer value".
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading blanks, an optional sign, then decimal digits, or hexadecimal after "$", "0x" or "0X"
// (up to 8 digits, taken as 32 bits); nothing may follow. Throws EConvertError otherwise,
// and for a decimal value outside the 32-bit range.
int StrToInt(const std::string& text);
