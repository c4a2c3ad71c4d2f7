// The screen state reader's portable body: marker search, grid decoding, base-85 values, term
// values and the read of the cached window or the whole screen. Works on images held in memory;
// the capture comes through IScreenCapture (see screen_capture_win32.cpp).
#include "screen_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "pindle_state.h"

namespace {

constexpr uint32_t COLOR_MASK = 0xFFFFFF;
constexpr int LEFT_RULER_LIMIT = 16; // left ruler width is looked for at offsets 0 to 16
constexpr int TOP_RULER_LIMIT = 15;  // top ruler height at offsets 0 to 15
constexpr int LIST_LAST_ID_CELL = CELL_COUNT - 2;

bool IsMarkerColor(uint32_t pixel) {
    return (pixel & COLOR_MASK) == MARKER_COLOR;
}
bool IsRulerColor(uint32_t pixel) {
    return (pixel & 0xFFFF) == RULER_COLOR;
}
uint32_t Red(uint32_t pixel) {
    return (pixel >> 16) & 0xFF;
}
uint32_t Green(uint32_t pixel) {
    return (pixel >> 8) & 0xFF;
}
uint32_t Blue(uint32_t pixel) {
    return pixel & 0xFF;
}
constexpr uint32_t Base85Digit(uint32_t channel) {
    return (channel + 1) / 3;
}

// Each channel value's digit at its place (blue 85 * 85, green 85, red 1): a list walk decodes
// every id cell it passes, for every term.
struct TBase85Places {
    uint32_t Blue[256] = {}, Green[256] = {}, Red[256] = {};
    constexpr TBase85Places() {
        for (uint32_t c = 0; c < 256; ++c) {
            Red[c] = Base85Digit(c);
            Green[c] = Base85Digit(c) * 85;
            Blue[c] = Base85Digit(c) * 85 * 85;
        }
    }
};
constexpr TBase85Places kBase85Places;

void ClearCellTable(TCellTable& cells) {
    std::fill(std::begin(cells.Cells), std::end(cells.Cells), 0u);
}

// Bounded pixel access: P(x, y) is pixel y * width + x, so x past the right edge continues on the
// next row. Anything before the first pixel or past the last reads as 0.
class TImageView {
public:
    TImageView(const uint32_t* pixels, int width, int height)
        : m_pixels(pixels),
          m_width(width),
          m_count(pixels && width > 0 && height > 0 ? int64_t{width} * height : 0) {}
    bool Empty() const { return m_count == 0; }
    uint32_t At(int64_t x, int64_t y) const {
        const int64_t k = y * m_width + x;
        return k >= 0 && k < m_count ? m_pixels[k] : 0;
    }

private:
    const uint32_t* m_pixels;
    int64_t m_width;
    int64_t m_count;
};

// The first step 0..limit along (dx, dy) at which the pixel is not of ruler colour; -1 if none.
int MeasureRuler(const TImageView& image, int64_t x, int64_t y, int dx, int dy, int limit) {
    for (int k = 0; k <= limit; ++k)
        if (!IsRulerColor(image.At(x + k * dx, y + k * dy))) return k;
    return -1;
}

// The first 24 offsets from `first` to 63, ascending, at which the ruler pixel differs (all 32
// bits) from the one before it and is not of marker colour. Returns how many were found.
int FindStarts(const TImageView& image, int64_t x, int64_t y, int dx, int dy, int first,
               int (&starts)[CELLS_PER_ROW]) {
    int found = 0;
    uint32_t previous = image.At(x + (first - 1) * dx, y + (first - 1) * dy);
    for (int k = first; k < MARKER_WINDOW && found < CELLS_PER_ROW; ++k) {
        const uint32_t pixel = image.At(x + k * dx, y + k * dy);
        if (pixel != previous && !IsMarkerColor(pixel)) starts[found++] = k;
        previous = pixel;
    }
    return found;
}

// Any pixel of marker colour among the SEARCH_BLOCK from p? Branch-free so that the compiler can
// vectorise the common case, a block without one.
constexpr int64_t SEARCH_BLOCK = 64;

bool BlockHasMarkerColor(const uint32_t* p) {
    uint32_t hit = 0;
    for (int j = 0; j < SEARCH_BLOCK; ++j) hit |= static_cast<uint32_t>((p[j] & COLOR_MASK) == MARKER_COLOR);
    return hit != 0;
}

bool IsMarkerPair(const uint32_t* p, int64_t k) {
    return IsMarkerColor(p[k]) && IsMarkerColor(p[k + MARKER_PAIR_DISTANCE]);
}

// Index of the first marker pair among candidates [0, count), or -1. p must hold count + 30 pixels.
int64_t FindMarkerPair(const uint32_t* p, int64_t count) {
    int64_t k = 0;
    for (; k + SEARCH_BLOCK <= count; k += SEARCH_BLOCK) {
        if (!BlockHasMarkerColor(p + k)) continue;
        for (int64_t j = k; j < k + SEARCH_BLOCK; ++j)
            if (IsMarkerPair(p, j)) return j;
    }
    for (; k < count; ++k)
        if (IsMarkerPair(p, k)) return k;
    return -1;
}

// --- term values ---

enum class TChannel { Blue, Green };
enum class TFinish { Flag, Tenths, Plain, UsableBit };

struct TTermInfo {
    const char* BaseName;
    int StartCell;
    TChannel Channel;
    TFinish Finish;
    bool AnyCaster; // debuff terms ending in "A" take the first entry, whoever cast it
};

const TTermInfo kTerms[] = {
    {"HasBuff", BUFF_LIST_START, TChannel::Blue, TFinish::Flag, false},
    {"BuffLeft", BUFF_LIST_START, TChannel::Blue, TFinish::Tenths, false},
    {"BuffNum", BUFF_LIST_START, TChannel::Green, TFinish::Plain, false},
    {"HasDebuff", DEBUFF_LIST_START, TChannel::Blue, TFinish::Flag, false},
    {"DebuffLeft", DEBUFF_LIST_START, TChannel::Blue, TFinish::Tenths, false},
    {"DebuffNum", DEBUFF_LIST_START, TChannel::Green, TFinish::Plain, false},
    {"HasDebuffA", DEBUFF_LIST_START, TChannel::Blue, TFinish::Flag, true},
    {"DebuffLeftA", DEBUFF_LIST_START, TChannel::Blue, TFinish::Tenths, true},
    {"DebuffNumA", DEBUFF_LIST_START, TChannel::Green, TFinish::Plain, true},
    {"SpellUsable", SPELL_LIST_START, TChannel::Blue, TFinish::UsableBit, false},
    {"SpellCD", SPELL_LIST_START, TChannel::Green, TFinish::Plain, false},
};

// The first byte tells most names apart before a compare: a cycle reads hundreds of terms.
const TTermInfo* FindTerm(const char* baseName) {
    for (const TTermInfo& term : kTerms)
        if (baseName[0] == term.BaseName[0] && std::strcmp(baseName, term.BaseName) == 0) return &term;
    return nullptr;
}

const TTermInfo& kSpellCdTerm = kTerms[std::size(kTerms) - 1];

float ChannelByte(uint32_t data, TChannel channel) {
    return static_cast<float>(channel == TChannel::Blue ? Blue(data) : Green(data));
}

// The spell list's data cell: flags as blue / 3, or the cooldown in seconds from two digits that
// round down (unlike base-85 digits).
float SpellValue(uint32_t data, TChannel channel) {
    if (channel == TChannel::Blue) return static_cast<float>(Blue(data)) / 3.0f;
    const uint32_t tenths = (Red(data) / 3) * 85 + Green(data) / 3;
    return static_cast<float>(tenths) / 10.0f;
}

// Walks the list from startCell for the entry with this id; v keeps its value when none is found.
void WalkList(const TCellTable& cells, int startCell, TChannel channel, bool anyCaster, int id, float& v) {
    for (int k = startCell; k <= LIST_LAST_ID_CELL; k += 2) {
        const uint32_t idCell = cells.Cells[k];
        if ((idCell & COLOR_MASK) == 0) return;
        if (static_cast<int64_t>(GetBase85Value(idCell)) != id) continue;
        const uint32_t data = cells.Cells[k + 1];
        if (startCell == SPELL_LIST_START) {
            v = SpellValue(data, channel);
            return;
        }
        if (startCell == DEBUFF_LIST_START && anyCaster) {
            DebugTrace("Found debuff by other: %d", id);
        } else if (startCell == DEBUFF_LIST_START && Red(data) == 0) {
            // someone else's debuff: a later entry of the same id may be the player's own
            DebugTrace("Debuff not by player: %d", data & COLOR_MASK);
            v = 0.0f;
            continue;
        } else if (startCell == DEBUFF_LIST_START) {
            DebugTrace("Found debuff by player: %d", id);
        }
        v = ChannelByte(data, channel);
        return;
    }
}

float FinishValue(const TTermInfo& term, bool focusForm, float v) {
    switch (term.Finish) {
    case TFinish::UsableBit: {
        const int flags = static_cast<int>(v);
        return ((focusForm ? flags : flags >> 1) & 1) ? 1.0f : 0.0f;
    }
    case TFinish::Flag:
        return v > 0.0f ? 1.0f : 0.0f;
    case TFinish::Tenths:
        return v / 10.0f;
    case TFinish::Plain:
        break;
    }
    return v;
}

float GetParamValue(const TCellTable& cells, int id) {
    if (id < 1 || id > CELL_COUNT) return 0.0f;
    return static_cast<float>(GetBase85Value(cells.Cells[id - 1]));
}

// --- reading the screen ---

struct TScreenRect {
    int Left, Top, Right, Bottom;
};

// One capture of rect, or false when there is no image. An image that cannot be allocated is
// no image: nothing may escape into the hook that called us.
bool CaptureRect(IScreenCapture& capture, const TScreenRect& rect, std::vector<uint32_t>& pixels, int* width,
                 int* height, int* left, int* top) {
    try {
        if (!capture.Capture(rect.Left, rect.Top, rect.Right, rect.Bottom, pixels, width, height, left, top))
            return false;
    } catch (...) {
        return false;
    }
    return *width > 0 && *height > 0 &&
           pixels.size() >= static_cast<size_t>(*width) * static_cast<size_t>(*height);
}

// One capture of rect and a search in it; on a find, the marker's screen position is cached
// (a marker at screen column 0 caches nothing) and given in found. The image is freed on return.
bool ReadRectAndCache(TCellTable& cells, IScreenCapture& capture, const TScreenRect& rect,
                      std::vector<uint32_t>& pixels, TMarkerPosition& found) {
    int width = 0, height = 0, left = 0, top = 0, x = 0, y = 0;
    if (!CaptureRect(capture, rect, pixels, &width, &height, &left, &top) ||
        !ReadStateFromImage(cells, pixels.data(), width, height, &x, &y)) {
        ClearCellTable(cells);
        return false;
    }
    found = TMarkerPosition{left + x, top + y};
    g_MarkerCache.Store(found);
    return true;
}

} // namespace

uint32_t GetBase85Value(uint32_t pixel) {
    return kBase85Places.Blue[Blue(pixel)] + kBase85Places.Green[Green(pixel)] +
           kBase85Places.Red[Red(pixel)];
}

bool FindScreenMarker(const uint32_t* pixels, int width, int height, int* x, int* y) {
    if (!pixels || width <= 0 || height <= 0) return false;
    const int64_t candidates = int64_t{width} * height - MARKER_PAIR_DISTANCE;
    if (candidates <= 0) return false;
    const int64_t k = FindMarkerPair(pixels, candidates);
    if (k < 0) return false;
    if (x) *x = static_cast<int>(k % width);
    if (y) *y = static_cast<int>(k / width);
    return true;
}

void DecodeCellGrid(TCellTable& cells, const uint32_t* pixels, int width, int height, int x0, int y0) {
    const TImageView image(pixels, width, height);
    if (image.Empty()) return;
    const int64_t ox = x0, oy = y0;
    const int left = MeasureRuler(image, ox, oy + 16, 1, 0, LEFT_RULER_LIMIT);
    const int top = MeasureRuler(image, ox + 16, oy, 0, 1, TOP_RULER_LIMIT);
    if (left < 0 || top < 0) return; // no grid origin: nothing to store

    int columns[CELLS_PER_ROW], rows[CELLS_PER_ROW];
    const int columnCount = FindStarts(image, ox, oy + top - 1, 1, 0, std::max(left, 1), columns);
    const int rowCount = FindStarts(image, ox + left - 1, oy, 0, 1, std::max(top, 1), rows);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c)
            cells.Cells[r * CELLS_PER_ROW + c] = image.At(ox + columns[c], oy + rows[r]);
}

bool ReadStateFromImage(TCellTable& cells, const uint32_t* pixels, int width, int height, int* markerX,
                        int* markerY) {
    ClearCellTable(cells);
    int x = 0, y = 0;
    if (!FindScreenMarker(pixels, width, height, &x, &y)) return false;
    DecodeCellGrid(cells, pixels, width, height, x, y);
    if (markerX) *markerX = x;
    if (markerY) *markerY = y;
    return true;
}

float GetStateValue(const TCellTable& cells, const char* name, int id) {
    if (!name) return 0.0f;
    if (name[0] == 'P' && std::strcmp(name, "Param") == 0) return GetParamValue(cells, id);
    const bool focusForm = std::strncmp(name, "Focus", 5) == 0;
    const TTermInfo* term = FindTerm(focusForm ? name + 5 : name);
    if (!term) return 0.0f; // "ParamDest", "FocusParamDest" and every unlisted name

    int startCell = term->StartCell;
    if (focusForm && term->Finish != TFinish::UsableBit) startCell += 64;
    float v = term == &kSpellCdTerm ? 9999.0f : 0.0f;
    WalkList(cells, startCell, term->Channel, term->AnyCaster, id, v);
    return FinishValue(*term, focusForm, v);
}

int GetZhiYeTianFu(const TCellTable& cells, int32_t* zhiYe, int32_t* tianFu) {
    const auto classIndex = static_cast<int32_t>(GetParamValue(cells, 1));
    const auto talentIndex = static_cast<int32_t>(GetParamValue(cells, 2) - 1.0f);
    if (zhiYe) *zhiYe = classIndex;
    if (tianFu) *tianFu = talentIndex;
    if (!zhiYe || !tianFu) return 0;
    return static_cast<uint32_t>(classIndex) <= 9 && static_cast<uint32_t>(talentIndex) <= 2 ? 1 : 0;
}

bool ReadScreenState(TCellTable& cells, IScreenCapture& capture, std::vector<uint32_t>* windowPixels,
                     bool* cacheMoved) noexcept {
    // one load: the pair as one thread of this process stored it
    const TMarkerPosition cached = g_MarkerCache.Load();
    TMarkerPosition found{};
    bool result = false;
    if (cached.X != 0) {
        const TScreenRect window{cached.X, cached.Y, cached.X + MARKER_WINDOW, cached.Y + MARKER_WINDOW};
        std::vector<uint32_t> ownPixels;
        result = ReadRectAndCache(cells, capture, window, windowPixels ? *windowPixels : ownPixels, found);
        if (!result) g_MarkerCache.Clear();
    }
    if (!result) {
        // asked only here: under Wine the screen size costs as much as a copy of the cached window
        int cx = 0, cy = 0;
        capture.GetScreenSize(&cx, &cy);
        std::vector<uint32_t> screenPixels;
        result = ReadRectAndCache(cells, capture, TScreenRect{0, 0, cx, cy}, screenPixels, found);
    }
    if (cacheMoved) *cacheMoved = cached.X != 0 && (!result || found.X != cached.X);
    return result;
}
