// The screen state reader: finds the add-on's marker in an image, decodes the cell grid beside it
// into a cell table and answers term values from that table. Each decision decodes into a table
// of its own, so that threads of one process never share one; the marker position found last is
// cached for the process (g_MarkerCache, pindle_state.h). The screen itself is reached through
// IScreenCapture; screen_capture_win32.cpp implements it with GDI and GetMem.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t MARKER_COLOR = 0x1A801A; // red 0x1A, green 0x80, blue 0x1A
constexpr uint32_t RULER_COLOR = 0x801A;    // low 16 bits of every ruler pixel, any red
constexpr int MARKER_PAIR_DISTANCE = 30;    // the marker's partner pixel, in row-major order
constexpr int MARKER_WINDOW = 64;           // the grid's reach from the marker, and the cached window
constexpr int CELL_COUNT = 576;
constexpr int CELLS_PER_ROW = 24;
constexpr int BUFF_LIST_START = 64;
constexpr int DEBUFF_LIST_START = 128;
constexpr int FOCUS_DEBUFF_LIST_START = 192;
constexpr int SPELL_LIST_START = 256;

// The cells of one screen read, 24 rows of 24 indexed by cell number, holding the pixels as read.
struct TCellTable {
    uint32_t Cells[CELL_COUNT];
};

// The base-85 number held in a pixel's colour: digit (c + 1) / 3 per channel, blue most significant.
uint32_t GetBase85Value(uint32_t pixel);

// The first pixel in row-major order of marker colour whose pixel 30 places on has it too.
// False when there is none (a pixel among the last 30 never pairs).
bool FindScreenMarker(const uint32_t* pixels, int width, int height, int* x, int* y);

// Fills cells from the grid whose marker is at (x0, y0). Positions outside the image read as 0; a
// grid without a left ruler width or top ruler height stores nothing.
void DecodeCellGrid(TCellTable& cells, const uint32_t* pixels, int width, int height, int x0, int y0);

// Clears cells, looks for the marker and decodes the grid when found.
bool ReadStateFromImage(TCellTable& cells, const uint32_t* pixels, int width, int height, int* markerX,
                        int* markerY);

// The value of one condition term from cells; never negative. Unknown names, "Param" ids outside
// 1 to 576 and a null name read 0.
float GetStateValue(const TCellTable& cells, const char* name, int id);

// Class index (parameter 1) and talent index (parameter 2 less 1); 1 when they are 0-9 and 0-2.
int GetZhiYeTianFu(const TCellTable& cells, int32_t* zhiYe, int32_t* tianFu);

// The platform's screen, as GetMem needs it.
struct IScreenCapture {
    virtual ~IScreenCapture() = default;
    virtual void GetScreenSize(int* cx, int* cy) = 0;
    // Copies [left, right) x [top, bottom), clamped to the screen, as width * height pixels in
    // row-major order, and gives the clamped rectangle's top-left corner; false = no image.
    virtual bool Capture(int left, int top, int right, int bottom, std::vector<uint32_t>& pixels, int* width,
                         int* height, int* clampedLeft, int* clampedTop) = 0;
};

// GetMem's algorithm, into cells: the cached 64 by 64 window when a marker is cached, else the
// whole screen; a miss in the cached window clears the cache and reads the whole screen once more.
// The window's pixels go to windowPixels when given (kept by the caller, so that a read allocates
// nothing once its capacity is there); the whole screen always goes to a buffer of its own.
// cacheMoved, when given, tells whether a marker was cached and this read did not find it there.
bool ReadScreenState(TCellTable& cells, IScreenCapture& capture,
                     std::vector<uint32_t>* windowPixels = nullptr, bool* cacheMoved = nullptr) noexcept;

// Reads the screen into cells; true when the marker was found. Defined by the Win32 layer
// (screen_capture_win32.cpp).
bool GetMem(TCellTable& cells);
