// Test helpers for code signatures under Wine: the certificates and signed files that
// tests/fixtures/signing/sign_fixtures.sh made at test time, and the test root trusted in the
// calling program's Wine prefix (a session of its own: Wine does not really delete it again).
// Header-only; tests/wine only.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>
#include <string>

#include "support/temp_dir.h"

inline std::string SigningFile(const std::string& name) {
    std::string path = std::string(TARNWICK_SIGNING) + "/" + name;
    if (path[0] == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

inline std::string Fingerprint(const std::string& who) {
    std::string text = ReadFileBytes(SigningFile(who + ".sha256"));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

class TrustTestRoot : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string root = ReadFileBytes(SigningFile("root.der"));
        ASSERT_FALSE(root.empty()) << "run the sign_fixtures test first";
        HCERTSTORE store = CertOpenSystemStoreA(0, "ROOT");
        ASSERT_NE(store, nullptr);
        const BOOL added = CertAddEncodedCertificateToStore(
            store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(root.data()),
            static_cast<DWORD>(root.size()), CERT_STORE_ADD_USE_EXISTING, nullptr);
        CertCloseStore(store, 0);
        ASSERT_TRUE(added);
    }
};
