// The screen reader's hot paths: the cached read of a 64 by 64 window with a full grid, the
// whole-screen marker search on 1920 by 1080 with the marker near the end (against a plain scan of
// the same pixels), and the longest term walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "pindle_state.h"
#include "screen_state.h"
#include "support/fake_screen.h"
#include "support/screen_painter.h"

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// Every cell in use: parameters, and lists that run to the end of the table without an end entry.
painter::TGameState FullState() {
    painter::TGameState state;
    state.ZhiYe = 5;
    state.TianFu = 2;
    for (uint32_t n = 3; n <= 64; ++n) state.Params[n - 1] = 1000 + n;
    for (uint32_t k = 0; k < 32; ++k) {
        state.Buffs.push_back(painter::Buff(100 + k, 50, 1));
        state.Debuffs.push_back(painter::Debuff(200 + k, 30, 2, k % 2 == 0));
        state.FocusDebuffs.push_back(painter::Debuff(300 + k, 20, 3, false));
    }
    for (uint32_t k = 0; k < 160; ++k) state.Spells.push_back(painter::Spell(400 + k, 3, k));
    return state;
}

// The marker in the last 64 rows, as far right as a whole grid fits.
painter::TImage ScreenWithMarkerNearTheEnd() {
    return painter::PaintScreen(kScreenWidth, kScreenHeight, kScreenWidth - 64, kScreenHeight - 64,
                                FullState());
}

void BM_CachedWindowRead(benchmark::State& st) {
    TFakeScreen screen(kScreenWidth, kScreenHeight);
    screen.Show(900, 500, FullState());
    screen.RecordRequests = false;
    TCellTable cells;
    g_MarkerCache.Clear();
    if (!ReadScreenState(cells, screen) || g_MarkerCache.Load().X != 900)
        st.SkipWithError("marker not cached");
    for (auto _ : st) benchmark::DoNotOptimize(ReadScreenState(cells, screen));
    g_MarkerCache.Clear();
}
BENCHMARK(BM_CachedWindowRead);

void BM_DecodeWindowImage(benchmark::State& st) {
    const painter::TImage window = painter::PaintScreen(64, 64, 0, 0, FullState());
    TCellTable cells;
    for (auto _ : st)
        benchmark::DoNotOptimize(ReadStateFromImage(cells, window.Pixels.data(), 64, 64, nullptr, nullptr));
}
BENCHMARK(BM_DecodeWindowImage);

void BM_WholeScreenMarkerSearch(benchmark::State& st) {
    const painter::TImage screen = ScreenWithMarkerNearTheEnd();
    int x = 0, y = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FindScreenMarker(screen.Pixels.data(), screen.Width, screen.Height, &x, &y));
        benchmark::ClobberMemory();
    }
    if (x != kScreenWidth - 64) st.SkipWithError("marker not found");
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * int64_t{kScreenWidth} * kScreenHeight * 4);
}
BENCHMARK(BM_WholeScreenMarkerSearch)->Unit(benchmark::kMicrosecond);

// The reference line: one plain pass over the same pixels, counting marker-colour pixels.
void BM_PlainMemoryScan(benchmark::State& st) {
    const painter::TImage screen = ScreenWithMarkerNearTheEnd();
    for (auto _ : st) {
        uint32_t count = 0;
        for (const uint32_t pixel : screen.Pixels) count += (pixel & 0xFFFFFF) == MARKER_COLOR;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * int64_t{kScreenWidth} * kScreenHeight * 4);
}
BENCHMARK(BM_PlainMemoryScan)->Unit(benchmark::kMicrosecond);

// The whole-screen read as GetMem does it without a cache: copy, search, decode.
void BM_WholeScreenRead(benchmark::State& st) {
    TFakeScreen screen(kScreenWidth, kScreenHeight);
    screen.Screen = ScreenWithMarkerNearTheEnd();
    screen.RecordRequests = false;
    TCellTable cells;
    for (auto _ : st) {
        g_MarkerCache.Clear();
        benchmark::DoNotOptimize(ReadScreenState(cells, screen));
    }
    g_MarkerCache.Clear();
}
BENCHMARK(BM_WholeScreenRead)->Unit(benchmark::kMicrosecond);

// The longest walk: the last spell entry (cells 574 and 575), and a missing one.
void BM_TermValueLongestWalk(benchmark::State& st) {
    const painter::TImage window = painter::PaintScreen(64, 64, 0, 0, FullState());
    TCellTable cells;
    ReadStateFromImage(cells, window.Pixels.data(), 64, 64, nullptr, nullptr);
    for (auto _ : st) {
        benchmark::DoNotOptimize(GetStateValue(cells, "SpellCD", 559));
        benchmark::DoNotOptimize(GetStateValue(cells, "SpellUsable", 9999));
    }
}
BENCHMARK(BM_TermValueLongestWalk);

} // namespace
