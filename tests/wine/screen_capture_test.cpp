// GetMem on a real display: a window paints the add-on's grid at a known screen position; the
// reader finds it, caches its 64 by 64 window, and finds it again after the window moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <thread>
#include <vector>

#include "pindle_state.h"
#include "screen_capture_win32.h"
#include "screen_state.h"
#include "support/screen_painter.h"
#include "wine/support/painted_window.h"

namespace {

using painter::TGameState;

// The cells of this test's reads on its own thread.
TCellTable g_readCells;

TMarkerPosition Cached() {
    return g_MarkerCache.Load();
}
using painted::TPaintedWindow;
using painted::WaitForGrid;

double GetMemMilliseconds(bool* found) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    *found = GetMem(g_readCells);
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

bool TableHolds(const TGameState& state, const TCellTable& table = g_readCells) {
    const painter::TCells cells = painter::BuildCells(state);
    return std::equal(cells.begin(), cells.end(), std::begin(table.Cells));
}

TGameState Shaman() {
    TGameState state;
    state.ZhiYe = 6;
    state.TianFu = 3;
    state.Params[9] = 48441;
    state.Buffs = {painter::Buff(12, 50, 4)};
    state.Debuffs = {painter::Debuff(7, 15, 1, true)};
    state.FocusDebuffs = {painter::Debuff(7, 40, 5, false)};
    state.Spells = {painter::Spell(100, 3, 123), painter::Spell(101, 1, 0)};
    return state;
}

class ScreenCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        std::fill(std::begin(g_readCells.Cells), std::end(g_readCells.Cells), 0u);
        g_MarkerCache.Clear();
    }
};

} // namespace

TEST_F(ScreenCaptureTest, GetMemFindsTheGridCachesItsWindowAndFollowsAMove) {
    const TGameState shaman = Shaman();
    TPaintedWindow window(300, 200, painter::PaintScreen(240, 160, 50, 40, shaman));
    ASSERT_TRUE(window.Created());
    ASSERT_TRUE(WaitForGrid(350, 240, shaman));

    bool found = false;
    const double wholeScreenMs = GetMemMilliseconds(&found);
    ASSERT_TRUE(found);
    EXPECT_EQ(Cached().X, 350);
    EXPECT_EQ(Cached().Y, 240);
    EXPECT_TRUE(TableHolds(shaman));
    int32_t classIndex = -1, talentIndex = -1;
    EXPECT_EQ(GetZhiYeTianFu(g_readCells, &classIndex, &talentIndex), 1);
    EXPECT_EQ(classIndex, 6);
    EXPECT_EQ(talentIndex, 2);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "SpellCD", 100), 12.3f);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "Param", 10), 48441.0f);

    // A second grid earlier on the screen: a whole-screen read would find it first, the cached
    // window does not see it.
    {
        TGameState other;
        other.ZhiYe = 2;
        TPaintedWindow decoy(20, 20, painter::PaintScreen(100, 80, 10, 10, other));
        ASSERT_TRUE(WaitForGrid(30, 30, other));
        const double cachedMs = GetMemMilliseconds(&found);
        ASSERT_TRUE(found);
        EXPECT_EQ(Cached().X, 350);
        EXPECT_EQ(Cached().Y, 240);
        EXPECT_TRUE(TableHolds(shaman));
        std::printf("GetMem: whole screen %.3f ms, cached window %.3f ms\n", wholeScreenMs, cachedMs);
    }

    // Moved: the cached window misses, and the whole-screen read finds the new place.
    window.Move(700, 500);
    ASSERT_TRUE(WaitForGrid(750, 540, shaman));
    ASSERT_TRUE(WaitForGrid(350, 240, shaman, false));
    ASSERT_TRUE(GetMem(g_readCells));
    EXPECT_EQ(Cached().X, 750);
    EXPECT_EQ(Cached().Y, 540);
    EXPECT_TRUE(TableHolds(shaman));

    window.Hide();
    ASSERT_TRUE(WaitForGrid(750, 540, shaman, false));
    EXPECT_FALSE(GetMem(g_readCells));
    EXPECT_EQ(Cached().X, 0);
    EXPECT_TRUE(std::all_of(std::begin(g_readCells.Cells), std::end(g_readCells.Cells),
                            [](uint32_t c) { return c == 0; }));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Cached reads keep their GDI objects: many in a row, and two threads reading at the same
// moment (one of them then takes the per-call path), all find the grid. The median is printed,
// not asserted.
TEST_F(ScreenCaptureTest, CachedReadsStayCorrectInARowAndFromTwoThreads) {
    const TGameState shaman = Shaman();
    TPaintedWindow window(420, 300, painter::PaintScreen(200, 120, 30, 20, shaman));
    ASSERT_TRUE(window.Created());
    ASSERT_TRUE(WaitForGrid(450, 320, shaman));
    ASSERT_TRUE(GetMem(g_readCells));
    ASSERT_EQ(Cached().X, 450);

    std::vector<double> times;
    bool allFound = true;
    for (int i = 0; i < 300; ++i) {
        bool found = false;
        times.push_back(GetMemMilliseconds(&found));
        allFound = allFound && found && TableHolds(shaman);
    }
    EXPECT_TRUE(allFound);
    std::printf("GetMem, cached window: median %.4f ms over %zu reads\n", Median(times), times.size());

    // each thread decodes into a table of its own, as each decision does
    int foundBy[2] = {0, 0};
    auto reader = [&foundBy, &shaman](int slot) {
        TCellTable cells;
        for (int i = 0; i < 300; ++i) foundBy[slot] += GetMem(cells) && TableHolds(shaman, cells) ? 1 : 0;
    };
    std::thread first(reader, 0), second(reader, 1);
    first.join();
    second.join();
    EXPECT_EQ(foundBy[0], 300);
    EXPECT_EQ(foundBy[1], 300);
    EXPECT_EQ(Cached().X, 450);
    EXPECT_EQ(Cached().Y, 320);
    EXPECT_TRUE(TableHolds(shaman));
}

TEST_F(ScreenCaptureTest, CaptureScreenRectClampsToTheScreen) {
    const LONG cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    // The third case asks for 64 by 64 at the lower right corner and keeps the 10 by 24 that lie
    // on the screen. The first has no width and the last starts 5 pixels beyond the right edge, so
    // neither yields a bitmap.
    const struct {
        RECT rect;
        bool bitmap;
        RECT clamped;
    } cases[] = {
        {{10, 10, 10, 50}, false, {}},
        {{-10, -20, 20, 30}, true, {0, 0, 20, 30}},
        {{cx - 10, cy - 24, cx + 54, cy + 40}, true, {cx - 10, cy - 24, cx, cy}},
        {{cx + 5, 0, cx + 69, 64}, false, {}},
    };
    for (const auto& c : cases) {
        // The non-null start value shows whether the call writes the out parameter even when it
        // returns null.
        HBITMAP stored = reinterpret_cast<HBITMAP>(1);
        RECT clamped{};
        HBITMAP bitmap = CaptureScreenRect(c.rect, &stored, &clamped);
        EXPECT_EQ(bitmap, stored);
        EXPECT_EQ(bitmap != nullptr, c.bitmap) << c.rect.left << "," << c.rect.top;
        if (!bitmap) continue;
        BITMAP info = {};
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.clamped.right - c.clamped.left);
        EXPECT_EQ(info.bmHeight, c.clamped.bottom - c.clamped.top);
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_TRUE(EqualRect(&clamped, &c.clamped));
        DeleteObject(bitmap);
    }
}
