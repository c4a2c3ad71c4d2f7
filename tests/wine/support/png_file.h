// Test helper: a window's screen rectangle written as a PNG file (8-bit RGB, deflate in stored
// blocks, so that no image library is needed). Header-only; tests/wine only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace png_detail {

inline uint32_t Crc(const std::string& bytes, uint32_t crc = 0xFFFFFFFFu) {
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

inline void Put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

inline void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, Crc(body) ^ 0xFFFFFFFFu);
}

} // namespace png_detail

// Copies the window's rectangle from the screen into path as a PNG; false when nothing was taken.
inline bool SaveWindowPng(HWND hwnd, const std::string& path) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    std::string raw;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != FALSE;
        SelectObject(memory, old);
        const auto* px = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < h; ++y) {
            raw += '\0'; // no filter
            for (int x = 0; x < w; ++x) {
                const uint32_t p = px[y * w + x];
                raw += static_cast<char>((p >> 16) & 0xFF);
                raw += static_cast<char>((p >> 8) & 0xFF);
                raw += static_cast<char>(p & 0xFF);
            }
        }
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!ok) return false;

    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (at + n >= raw.size()) break;
    }
    png_detail::Put32(z, (b << 16) | a);
    std::string file = "\x89PNG\r\n\x1a\n";
    std::string header;
    png_detail::Put32(header, static_cast<uint32_t>(w));
    png_detail::Put32(header, static_cast<uint32_t>(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    png_detail::Chunk(file, "IHDR", header);
    png_detail::Chunk(file, "IDAT", z);
    png_detail::Chunk(file, "IEND", "");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    return true;
}
