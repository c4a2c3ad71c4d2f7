// Code signatures of downloaded program files. WinVerifyTrust alone is not enough: Wine reports
// success for an intact digest under an untrusted root, so the signer's chain is checked under the
// Authenticode policy too, and the signer is compared with the accepted publisher.
#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

// Present from Windows XP SP3 on; the headers hide it below a later target version.
#ifndef CALG_SHA_256
#define CALG_SHA_256 (ALG_CLASS_HASH | ALG_TYPE_ANY | 12)
#endif

#include "code_signature_win32.h"
#include "publisher_key.h"

namespace {

std::wstring WidePath(const std::string& path) {
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::string Sha256Hex(const BYTE* data, DWORD n) {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return "";
    std::string hex;
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        BYTE digest[32];
        DWORD size = sizeof digest;
        if (CryptHashData(hash, data, n, 0) && CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0) &&
            size == sizeof digest)
            hex = HexOfBytes(digest, size);
        CryptDestroyHash(hash);
    }
    CryptReleaseContext(provider, 0);
    return hex;
}

// The signer's own chain, built for code signing from the certificates the signature carries,
// under the Authenticode policy (trusted root, validity, usage).
bool ChainPassesAuthenticode(PCCERT_CONTEXT signer) {
    LPSTR usage[] = {const_cast<LPSTR>(szOID_PKIX_KP_CODE_SIGNING)};
    CERT_CHAIN_PARA para = {};
    para.cbSize = sizeof para;
    para.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
    para.RequestedUsage.Usage.cUsageIdentifier = 1;
    para.RequestedUsage.Usage.rgpszUsageIdentifier = usage;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    if (!CertGetCertificateChain(nullptr, signer, nullptr, signer->hCertStore, &para, 0, nullptr, &chain))
        return false;
    CERT_CHAIN_POLICY_PARA policy = {};
    policy.cbSize = sizeof policy;
    CERT_CHAIN_POLICY_STATUS status = {};
    status.cbSize = sizeof status;
    const bool ok =
        CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_AUTHENTICODE, chain, &policy, &status) &&
        status.dwError == 0;
    CertFreeCertificateChain(chain);
    return ok;
}

bool SignerAccepted(HANDLE state, const std::string& fingerprint) {
    CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(state);
    CRYPT_PROVIDER_SGNR* signer = data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert)
        return false;
    PCCERT_CONTEXT cert = signer->pasCertChain[0].pCert;
    return ChainPassesAuthenticode(cert) &&
           Sha256Hex(cert->pbCertEncoded, cert->cbCertEncoded) == fingerprint;
}

} // namespace

bool VerifyCodeSignature(const std::string& path, const std::string& fingerprint) {
    if (fingerprint.size() != 64) return false;
    const std::wstring wide = WidePath(path);
    WINTRUST_FILE_INFO file = {};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = wide.c_str();
    WINTRUST_DATA trust = {};
    trust.cbStruct = sizeof trust;
    trust.dwUIChoice = WTD_UI_NONE;
    trust.fdwRevocationChecks = WTD_REVOKE_NONE;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &file;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;
    trust.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL; // no network look-ups
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG verified = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    const bool ok = verified == ERROR_SUCCESS && SignerAccepted(trust.hWVTStateData, fingerprint);
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    return ok;
}
