// Draws the add-on's screen protocol for a described game state: marker, rulers and cells, as an
// image of 0x00RRGGBB pixels. Used by the screen reader's tests, fuzz target and benchmarks, and
// by the stand-in game window. Header-only and portable.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace painter {

constexpr uint32_t kMarker = 0x1A801A;
constexpr uint32_t kRulerA = 0x40801A; // the two ruler colours (green 0x80, blue 0x1A)
constexpr uint32_t kRulerB = 0x60801A;
constexpr int kGridOffset = 4; // cells start 4 pixels right of and below the marker
constexpr int kArea = 64;      // the grid's reach from the marker

using TCells = std::array<uint32_t, 576>;

inline uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// The colour that holds n (0 to 614,124) as a base-85 value; blue carries the top digit.
inline uint32_t EncodeBase85(uint32_t n) {
    return Rgb(3 * (n % 85), 3 * ((n / 85) % 85), 3 * (n / 7225));
}

// One list entry: the id and the channel bytes of its data cell.
struct TEntry {
    uint32_t Id;
    uint8_t Red, Green, Blue;
};

inline TEntry Buff(uint32_t id, uint8_t tenthsLeft, uint8_t count) {
    return {id, 0, count, tenthsLeft};
}
inline TEntry Debuff(uint32_t id, uint8_t tenthsLeft, uint8_t count, bool byPlayer) {
    return {id, static_cast<uint8_t>(byPlayer ? 1 : 0), count, tenthsLeft};
}
// flags: bit 1 usable, bit 0 usable on the focus target; cooldown in tenths, at most 84 * 85 + 84.
inline TEntry Spell(uint32_t id, unsigned flags, unsigned cooldownTenths) {
    return {id, static_cast<uint8_t>(3 * (cooldownTenths / 85)),
            static_cast<uint8_t>(3 * (cooldownTenths % 85)), static_cast<uint8_t>(3 * (flags & 3))};
}

// A game state as the add-on shows it.
struct TGameState {
    int ZhiYe = 0;  // class index 0 to 9 (parameter 1)
    int TianFu = 1; // talent tree 1 to 3 (parameter 2)
    std::array<uint32_t, 64>
        Params{}; // parameters 3 to 64 by number (Params[n - 1]); 1 and 2 come from above
    std::vector<TEntry> Buffs, Debuffs, FocusDebuffs, Spells;
};

// Writes a list from cell `start` on; it ends at the next id cell, which stays 0.
inline void PutList(TCells& cells, size_t start, const std::vector<TEntry>& entries) {
    size_t k = start;
    for (const TEntry& e : entries) {
        if (k + 1 >= cells.size()) break;
        cells[k] = EncodeBase85(e.Id);
        cells[k + 1] = Rgb(e.Red, e.Green, e.Blue);
        k += 2;
    }
}

inline TCells BuildCells(const TGameState& state) {
    TCells cells{};
    for (size_t n = 3; n <= state.Params.size(); ++n) cells[n - 1] = EncodeBase85(state.Params[n - 1]);
    cells[0] = EncodeBase85(static_cast<uint32_t>(state.ZhiYe));
    cells[1] = EncodeBase85(static_cast<uint32_t>(state.TianFu));
    PutList(cells, 64, state.Buffs);
    PutList(cells, 128, state.Debuffs);
    PutList(cells, 192, state.FocusDebuffs);
    PutList(cells, 256, state.Spells);
    return cells;
}

struct TImage {
    std::vector<uint32_t> Pixels; // exactly Width * Height, row-major, top row first
    int Width = 0;
    int Height = 0;

    TImage() = default;
    TImage(int width, int height, uint32_t background)
        : Pixels(static_cast<size_t>(width) * static_cast<size_t>(height), background),
          Width(width),
          Height(height) {}
    // Sets P(x, y), the pixel y * Width + x as the reader sees it (x past the right edge goes on in
    // the next row); positions outside the image are left out.
    void Put(long long x, long long y, uint32_t pixel) {
        const long long k = y * Width + x;
        if (k >= 0 && k < static_cast<long long>(Pixels.size())) Pixels[static_cast<size_t>(k)] = pixel;
    }
    uint32_t At(long long x, long long y) const {
        const long long k = y * Width + x;
        return k >= 0 && k < static_cast<long long>(Pixels.size()) ? Pixels[static_cast<size_t>(k)] : 0;
    }
};

// Draws the grid with its marker at (x0, y0): the 64 by 64 area in black, its three top rows and
// three left columns in marker colour, the column ruler (row 3) and row ruler (column 3) from
// offset 4 in two colours that alternate every cellSize pixels, and 24 by 24 cells of cellSize
// pixels from offset 4 (cells past the area are cut off, as the reader cannot reach them).
inline void PaintGrid(TImage& image, int x0, int y0, const TCells& cells, int cellSize = 2) {
    if (cellSize < 1) cellSize = 1;
    for (int j = 0; j < kArea; ++j)
        for (int i = 0; i < kArea; ++i) {
            uint32_t pixel = 0;
            if (i < 3 || j < 3 || (i == 3 && j == 3))
                pixel = kMarker;
            else if (j == 3)
                pixel = ((i - kGridOffset) / cellSize) % 2 ? kRulerB : kRulerA;
            else if (i == 3)
                pixel = ((j - kGridOffset) / cellSize) % 2 ? kRulerB : kRulerA;
            else {
                const int c = (i - kGridOffset) / cellSize, r = (j - kGridOffset) / cellSize;
                if (c < 24 && r < 24) pixel = cells[static_cast<size_t>(r * 24 + c)];
            }
            image.Put(x0 + i, y0 + j, pixel);
        }
}

// A whole picture: background with the state's grid at (x0, y0).
inline TImage PaintScreen(int width, int height, int x0, int y0, const TGameState& state, int cellSize = 2,
                          uint32_t background = 0x202020) {
    TImage image(width, height, background);
    PaintGrid(image, x0, y0, BuildCells(state), cellSize);
    return image;
}

} // namespace painter
