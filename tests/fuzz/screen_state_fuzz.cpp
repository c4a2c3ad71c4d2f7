// Fuzzes the screen state reader: images of arbitrary small sizes (the pixel vector exactly
// width * height, so any stray read is caught), a painted or random grid, a marker planted at an
// arbitrary place; then the decoder at arbitrary origins, every term, class and talent, and the
// cached reads. Every value must be finite and 0 or more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pindle_state.h"
#include "screen_state.h"
#include "support/fake_screen.h"
#include "support/screen_painter.h"

namespace {

class TInput {
public:
    TInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t Pixel() { return static_cast<uint32_t>(Word()) | static_cast<uint32_t>(Word()) << 16; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Colours that matter to the reader, so that short inputs reach rulers, markers and lists.
uint32_t PaletteColor(TInput& in) {
    const uint8_t b = in.Byte();
    switch (b % 12) {
    case 0:
        return 0;
    case 1:
        return MARKER_COLOR;
    case 2:
        return painter::kRulerA;
    case 3:
        return painter::kRulerB;
    case 4:
        return 0xFF000000 | MARKER_COLOR;
    case 5:
        return 0x01000000 | painter::kRulerA;
    case 6:
        return painter::EncodeBase85(b);
    case 7:
        return 0xFFFFFF;
    case 8:
        return 0xFF000000;
    default:
        return in.Pixel();
    }
}

const char* const kNames[] = {
    "Param",
    "ParamDest",
    "FocusParamDest",
    "HasBuff",
    "BuffLeft",
    "BuffNum",
    "HasDebuff",
    "DebuffLeft",
    "DebuffNum",
    "HasDebuffA",
    "DebuffLeftA",
    "DebuffNumA",
    "SpellUsable",
    "SpellCD",
    "FocusHasDebuff",
    "FocusDebuffLeft",
    "FocusDebuffNum",
    "FocusHasDebuffA",
    "FocusDebuffLeftA",
    "FocusDebuffNumA",
    "FocusSpellUsable",
    "FocusHasBuff",
    "FocusBuffLeft",
    "FocusBuffNum",
    "FocusSpellCD",
    "FocusParam",
    "Focus",
    "",
    "Unknown",
};

void Fail(const char* what, int line) {
    std::fprintf(stderr, "check failed at line %d: %s\n", line, what);
    std::abort();
}
#define CHECK(ok) ((ok) ? void() : Fail(#ok, __LINE__))

void CheckEveryTerm(const TCellTable& cells, TInput& in) {
    for (const char* name : kNames) {
        // an id the input names, and one that some cell holds, so that entries are found
        const int ids[] = {static_cast<int16_t>(in.Word()),
                           static_cast<int>(GetBase85Value(cells.Cells[in.Word() % 576]))};
        for (const int id : ids) {
            const float v = GetStateValue(cells, name, id);
            CHECK(std::isfinite(v) && v >= 0.0f);
        }
    }
    int32_t zhiYe = 0, tianFu = 0;
    const int ok = GetZhiYeTianFu(cells, &zhiYe, &tianFu);
    CHECK(ok == (zhiYe >= 0 && zhiYe <= 9 && tianFu >= 0 && tianFu <= 2 ? 1 : 0));
}

painter::TImage BuildImage(TInput& in) {
    const int width = 1 + in.Byte() % 100, height = 1 + in.Byte() % 100;
    painter::TImage image(width, height, PaletteColor(in));
    const uint8_t mode = in.Byte();
    if (mode & 1) {
        painter::TCells cells{};
        for (auto& cell : cells) cell = in.Empty() ? 0 : PaletteColor(in);
        painter::PaintGrid(image, in.Byte() % width, in.Byte() % height, cells, 1 + (mode >> 1) % 3);
    }
    // the marker and its partner 30 places on, then arbitrary pixels
    const int64_t n = static_cast<int64_t>(width) * height;
    const int64_t marker = in.Word() % n;
    image.Pixels[static_cast<size_t>(marker)] = MARKER_COLOR;
    if (marker + 30 < n) image.Pixels[static_cast<size_t>(marker + 30)] = MARKER_COLOR;
    for (int edits = in.Byte() % 64; edits > 0; --edits)
        image.Pixels[static_cast<size_t>(in.Word() % n)] = PaletteColor(in);
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInput in(data, size);
    const painter::TImage image = BuildImage(in);

    TCellTable cells;
    int x = -1, y = -1;
    if (ReadStateFromImage(cells, image.Pixels.data(), image.Width, image.Height, &x, &y))
        CHECK(x >= 0 && x < image.Width && y >= 0 && y < image.Height);
    CheckEveryTerm(cells, in);

    // the decoder at any origin, inside the image or far outside it
    const int x0 = static_cast<int16_t>(in.Word()), y0 = static_cast<int16_t>(in.Word());
    DecodeCellGrid(cells, image.Pixels.data(), image.Width, image.Height, x0, y0);
    CheckEveryTerm(cells, in);

    // the image as a whole screen, read with and without a cached window
    TFakeScreen screen(image.Width, image.Height);
    screen.Screen = image;
    screen.RecordRequests = false;
    g_MarkerCache.Store({static_cast<int16_t>(in.Word()) % 128, static_cast<int16_t>(in.Word()) % 128});
    for (int read = 0; read < 2; ++read) {
        const bool found = ReadScreenState(cells, screen);
        const TMarkerPosition cached = g_MarkerCache.Load();
        CHECK(found || cached.X == 0);
        // a cached marker (x not 0) is a position on the screen
        CHECK(cached.X == 0 ||
              (cached.X > 0 && cached.X < image.Width && cached.Y >= 0 && cached.Y < image.Height));
        CheckEveryTerm(cells, in);
    }
    g_MarkerCache.Clear();
    return 0;
}
