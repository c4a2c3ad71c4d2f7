// GBK (code page 936), the code page of all of the system's text: the one test that every reader
// of GBK text needs.
#pragma once

// The first byte of a double-byte character. Its second byte (0x40 to 0xFE, "\" 0x5C and "|"
// 0x7C among them) is no character of its own.
constexpr bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
