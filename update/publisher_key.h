// The accepted publisher of program files: the SHA-256 fingerprint of its signing certificate,
// kept in KEYSET.INI as hexadecimal text. Text logic only; code_signature_win32.cpp compares a
// signer's certificate with it.
#pragma once

#include <cstddef>
#include <string>

// KEYSET.INI, section MAIN: the accepted publisher's fingerprint.
constexpr const char* KEY_UPDATE_PUBLISHER = "UpdatePublisherSHA256";

// The fingerprint as 64 lower-case hexadecimal digits: any letter case, colons or blanks between
// digit pairs allowed (as openssl prints it). "" when the text is no SHA-256 fingerprint.
std::string NormalizeFingerprint(const std::string& text);
// Bytes as lower-case hexadecimal digits.
std::string HexOfBytes(const unsigned char* bytes, size_t n);
