// The check of a downloaded program file before it takes its place: its embedded signature must
// verify, the signer's chain must pass the Authenticode policy, and the signer's certificate must
// be the accepted publisher's (its SHA-256 fingerprint, see publisher_key.h).
#pragma once

#include <string>

// fingerprint: 64 lower-case hexadecimal digits; an empty one accepts no file.
bool VerifyCodeSignature(const std::string& path, const std::string& fingerprint);
