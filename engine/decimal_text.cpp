// Locale-free decimal printing and reading of floats (see decimal_text.h). Both directions work on
// an exact binary value held in a small fixed-size big number on the stack, and round half to
// even as the C library does, so results match printf and atof in the "C" locale bit for bit.
#include "decimal_text.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// A 255-digit decimal (< 2^848) shifted to keep 56 bits of its quotient by 10^255 needs at
// most 905 bits, and a shift needs one limb more than its result; 34 limbs leave room.
constexpr int kLimbs = 34;

// An unsigned big number, 32-bit limbs, least significant first; limb[used - 1] is not 0.
struct TBigNum {
    uint32_t limb[kLimbs];
    int used = 0;
};

void Trim(TBigNum& n) {
    while (n.used > 0 && n.limb[n.used - 1] == 0) --n.used;
}

uint32_t LimbAt(const TBigNum& n, int i) {
    return i >= 0 && i < n.used ? n.limb[i] : 0;
}

bool MulAdd(TBigNum& n, uint32_t mul, uint32_t add) {
    uint64_t carry = add;
    for (int i = 0; i < n.used; ++i) {
        const uint64_t t = uint64_t{n.limb[i]} * mul + carry;
        n.limb[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    if (carry == 0) return true;
    if (n.used == kLimbs) return false;
    n.limb[n.used++] = static_cast<uint32_t>(carry);
    return true;
}

int BitLength(const TBigNum& n) {
    if (n.used == 0) return 0;
    int bits = (n.used - 1) * 32;
    for (uint32_t top = n.limb[n.used - 1]; top != 0; top >>= 1) ++bits;
    return bits;
}

bool ShiftLeft(TBigNum& n, int bits) {
    if (n.used == 0 || bits == 0) return true;
    const int limbs = bits / 32, shift = bits % 32;
    const int used = n.used + limbs + 1;
    if (used > kLimbs) return false;
    for (int i = used - 1; i >= limbs; --i) {
        const uint32_t high = LimbAt(n, i - limbs);
        const uint32_t low = shift ? LimbAt(n, i - limbs - 1) >> (32 - shift) : 0;
        n.limb[i] = shift ? (high << shift) | low : high;
    }
    for (int i = 0; i < limbs; ++i) n.limb[i] = 0;
    n.used = used;
    Trim(n);
    return true;
}

void ShiftRight(TBigNum& n, int bits) {
    const int limbs = bits / 32, shift = bits % 32;
    const int used = n.used - limbs;
    for (int i = 0; i < used; ++i) {
        const uint32_t low = n.limb[i + limbs] >> shift;
        const uint32_t high = shift ? LimbAt(n, i + limbs + 1) << (32 - shift) : 0;
        n.limb[i] = low | high;
    }
    n.used = used > 0 ? used : 0;
    Trim(n);
}

uint32_t DivSmall(TBigNum& n, uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = n.used - 1; i >= 0; --i) {
        const uint64_t t = (rest << 32) | n.limb[i];
        n.limb[i] = static_cast<uint32_t>(t / divisor);
        rest = t % divisor;
    }
    Trim(n);
    return static_cast<uint32_t>(rest);
}

bool GetBit(const TBigNum& n, int pos) {
    return pos >= 0 && (LimbAt(n, pos / 32) >> (pos % 32)) & 1;
}

bool AnyBitBelow(const TBigNum& n, int pos) {
    if (pos <= 0) return false;
    const int whole = pos / 32;
    for (int i = 0; i < whole && i < n.used; ++i)
        if (n.limb[i] != 0) return true;
    const int part = pos % 32;
    return part != 0 && (LimbAt(n, whole) & ((uint32_t{1} << part) - 1)) != 0;
}

// `count` (at most 64) bits from bit `pos` on.
uint64_t GetBits(const TBigNum& n, int pos, int count) {
    const int limb = pos / 32, shift = pos % 32;
    const uint64_t low = (uint64_t{LimbAt(n, limb + 1)} << 32) | LimbAt(n, limb);
    uint64_t bits = low >> shift;
    if (shift != 0) bits |= uint64_t{LimbAt(n, limb + 2)} << (64 - shift);
    return count == 64 ? bits : bits & ((uint64_t{1} << count) - 1);
}

// Divides by 2^bits, rounding half to even.
void ShiftRightRounded(TBigNum& n, int bits) {
    if (bits == 0) return;
    const bool half = GetBit(n, bits - 1);
    const bool below = AnyBitBelow(n, bits - 1);
    ShiftRight(n, bits);
    if (half && (below || GetBit(n, 0))) MulAdd(n, 1, 1);
}

// The float nearest to mantissa * 2^exponent (mantissa in [2^52, 2^53), a double), half to even.
float RoundDoubleToFloat(uint64_t mantissa, int exponent) {
    int floatExponent = exponent + 52;
    uint32_t bits;
    if (floatExponent >= -126) {
        uint64_t kept = mantissa >> 29;
        const uint64_t rest = mantissa & ((uint64_t{1} << 29) - 1), half = uint64_t{1} << 28;
        if (rest > half || (rest == half && (kept & 1))) ++kept;
        if (kept == uint64_t{1} << 24) kept >>= 1, ++floatExponent;
        bits = floatExponent > 127 ? 0x7F800000u
                                   : (uint32_t(floatExponent + 127) << 23) | uint32_t(kept & 0x7FFFFF);
    } else {
        const int shift = -(exponent + 149); // more than 29: a subnormal or zero
        uint64_t kept = shift >= 64 ? 0 : mantissa >> shift;
        if (shift < 64) {
            const uint64_t rest = mantissa & ((uint64_t{1} << shift) - 1), half = uint64_t{1} << (shift - 1);
            if (rest > half || (rest == half && (kept & 1))) ++kept;
        }
        bits = static_cast<uint32_t>(kept); // 2^23 is the smallest normal, as it should be
    }
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The float of (double)(digits / 10^fractionDigits); digits is not 0 and is consumed.
float ScaleToFloat(TBigNum& digits, int fractionDigits) {
    // Shift far enough left that the quotient keeps at least 56 bits.
    const int log2Bound = (fractionDigits * 3322 + 999) / 1000 + 1; // > log2(10^fractionDigits)
    const int shift = 56 + log2Bound - BitLength(digits);
    const int left = shift > 0 ? shift : 0;
    bool ok = ShiftLeft(digits, left);
    assert(ok);
    (void)ok;
    bool inexact = false;
    for (int rest = fractionDigits; rest > 0; rest -= 9)
        inexact |= DivSmall(digits, kPow10[rest < 9 ? rest : 9]) != 0;
    int length = BitLength(digits);
    uint64_t mantissa = GetBits(digits, length - 53, 53);
    const bool half = GetBit(digits, length - 54);
    if (half && (inexact || AnyBitBelow(digits, length - 54) || (mantissa & 1))) {
        if (++mantissa == uint64_t{1} << 53) mantissa >>= 1, ++length;
    }
    return RoundDoubleToFloat(mantissa, length - 53 - left);
}

} // namespace

bool FormatFixed(char* out, size_t size, float value, int decimals) noexcept {
    if (decimals < 0 || decimals > 9) return false;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t exponentField = (bits >> 23) & 0xFF, fraction = bits & 0x7FFFFF;
    if (exponentField == 0xFF) return false;
    // value = mantissa * 2^exponent; print round(value * 10^decimals) with the point inserted
    TBigNum scaled;
    scaled.limb[0] = exponentField ? fraction | 0x800000 : fraction;
    scaled.used = 1;
    Trim(scaled);
    const int exponent = exponentField ? int(exponentField) - 150 : -149;
    MulAdd(scaled, kPow10[decimals], 0);
    if (exponent >= 0)
        ShiftLeft(scaled, exponent);
    else
        ShiftRightRounded(scaled, -exponent);
    char digits[64]; // least significant first; 2^128 * 10^9 has 48 digits
    int count = 0;
    do digits[count++] = char('0' + DivSmall(scaled, 10));
    while (scaled.used > 0 && count < int(sizeof digits));
    while (count <= decimals) digits[count++] = '0';
    const bool negative = bits >> 31;
    const size_t length = negative + size_t(count) + (decimals > 0);
    if (length + 1 > size) return false;
    char* p = out;
    if (negative) *p++ = '-';
    for (int i = count - 1; i >= 0; --i) {
        *p++ = digits[i];
        if (i == decimals && decimals > 0) *p++ = '.';
    }
    *p = '\0';
    return true;
}

float ReadDecimal(const char* first, const char* last) noexcept {
    if (last - first > ptrdiff_t(DECIMAL_TEXT_MAX)) last = first + DECIMAL_TEXT_MAX;
    TBigNum digits;
    int fractionDigits = 0, chunkLength = 0;
    uint32_t chunk = 0;
    bool point = false;
    for (const char* p = first; p < last; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        chunk = chunk * 10 + uint32_t(*p - '0');
        fractionDigits += point;
        if (++chunkLength == 9) {
            MulAdd(digits, kPow10[9], chunk);
            chunk = 0;
            chunkLength = 0;
        }
    }
    MulAdd(digits, kPow10[chunkLength], chunk);
    return digits.used == 0 ? 0.0f : ScaleToFloat(digits, fractionDigits);
}
