// The input of the condition fuzz targets (one seed corpus serves both): one byte of focus cast,
// one byte giving the number of term values (mod 9), that many 4-byte floats (handed out in turn
// by NextValue), then the expression's bytes. Up to 255 bytes get their NUL; longer input is
// passed as exactly 256 bytes without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "condition.h"

struct TConditionInput {
    uint8_t FocusCast = 0;
    float Values[8] = {};
    size_t ValueCount = 0;
    size_t Next = 0;
    std::vector<char> Expression;

    // False when the input is too short to hold its values.
    bool Parse(const uint8_t* data, size_t size) {
        if (size < 2) return false;
        FocusCast = data[0];
        ValueCount = data[1] % 9;
        Next = 0;
        data += 2;
        size -= 2;
        if (size < ValueCount * sizeof(float)) return false;
        std::memcpy(Values, data, ValueCount * sizeof(float));
        data += ValueCount * sizeof(float);
        size -= ValueCount * sizeof(float);
        const size_t length = size < CONDITION_EXPRESSION_SIZE ? size : CONDITION_EXPRESSION_SIZE;
        Expression.assign(data, data + length);
        if (length < CONDITION_EXPRESSION_SIZE) Expression.push_back('\0');
        return true;
    }

    float NextValue() { return ValueCount ? Values[Next++ % ValueCount] : 0.0f; }
};
