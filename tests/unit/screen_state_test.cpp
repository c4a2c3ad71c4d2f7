// The screen state reader over painted images: base-85 values, the marker search, the grid
// decoding, every term value, class and talent, and the cached window of ReadScreenState.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "pindle_state.h"
#include "screen_state.h"
#include "support/fake_screen.h"
#include "support/screen_painter.h"

using painter::TCells;
using painter::TGameState;
using painter::TImage;

namespace {

// The cells of the reads of these tests.
TCellTable g_readCells;

void ResetReader() {
    std::fill(std::begin(g_readCells.Cells), std::end(g_readCells.Cells), 0u);
    g_MarkerCache.Clear();
}

std::pair<int32_t, int32_t> CachedMarker() {
    const TMarkerPosition cached = g_MarkerCache.Load();
    return {cached.X, cached.Y};
}

bool TableIsZero() {
    return std::all_of(std::begin(g_readCells.Cells), std::end(g_readCells.Cells),
                       [](uint32_t c) { return c == 0; });
}

// Cells of distinct colours, none of them of ruler colour (base-85 channels are multiples of 3).
TCells DistinctCells() {
    TCells cells{};
    for (size_t n = 0; n < cells.size(); ++n) cells[n] = painter::EncodeBase85(1000 + 7 * n);
    return cells;
}

class ScreenStateTest : public testing::Test {
protected:
    void SetUp() override { ResetReader(); }
    void TearDown() override { ResetReader(); }

    // Paints the state at (x0, y0) and reads it; the marker must be found there.
    void PaintAndRead(const TGameState& state, int x0 = 37, int y0 = 21, int width = 200, int height = 120) {
        image = painter::PaintScreen(width, height, x0, y0, state);
        int x = -1, y = -1;
        ASSERT_TRUE(ReadStateFromImage(g_readCells, image.Pixels.data(), image.Width, image.Height, &x, &y));
        ASSERT_EQ(x, x0);
        ASSERT_EQ(y, y0);
    }

    TImage image;
};

} // namespace

TEST(Base85, ChannelDigitsRoundHalfUpBlueMostSignificant) {
    const struct {
        uint32_t pixel;
        uint32_t value;
    } cases[] = {
        {0x000000, 0},  {0x010000, 0},     {0x020000, 1},    {0x030000, 1},      {0x040000, 1},
        {0x050000, 2},  {0xFB0000, 84},    {0xFD0000, 84},   {0xFE0000, 85},     {0xFF0000, 85},
        {0x000300, 85}, {0x000003, 7225},  {0x020202, 7311}, {0xFFFFFF, 621435}, {0x7E2A03, 8457},
        {0x090000, 3},  {0xE4B112, 48441}, {0xFF090000, 3}, // bits 24-31 are not a channel
    };
    for (const auto& c : cases) EXPECT_EQ(GetBase85Value(c.pixel), c.value) << std::hex << c.pixel;
}

TEST(Base85, PainterEncodingReadsBackForEveryNumber) {
    for (uint32_t n = 0; n < 85u * 85u * 85u; ++n)
        if (GetBase85Value(painter::EncodeBase85(n)) != n) FAIL() << n;
    EXPECT_EQ(painter::EncodeBase85(8457), 0x7E2A03u);
    EXPECT_EQ(painter::EncodeBase85(48441), 0xE4B112u);
}

TEST(MarkerSearch, FirstPairInRowMajorOrder) {
    const uint32_t M = MARKER_COLOR;
    const struct {
        const char* what;
        int width, height;
        std::vector<std::pair<int, uint32_t>> marks; // linear index, pixel
        int markedTail;                              // this many last pixels in marker colour
        bool found;
        int x, y;
    } cases[] = {
        {"one pair", 100, 5, {{210, M}, {240, M}}, 0, true, 10, 2},
        {"lone marker pixel skipped", 100, 5, {{105, M}, {350, M}, {380, M}}, 0, true, 50, 3},
        {"pair across the right edge", 100, 5, {{185, M}, {215, M}}, 0, true, 85, 1},
        {"earlier row wins over smaller x", 100, 5, {{190, M}, {220, M}, {205, M}, {235, M}}, 0, true, 90, 1},
        {"bits 24-31 ignored", 100, 5, {{3, 0xFF000000 | M}, {33, 0x01000000 | M}}, 0, true, 3, 0},
        {"near colour is no marker", 100, 5, {{3, 0x1A801B}, {33, M}, {63, 0x1B801A}}, 0, false, 0, 0},
        {"last 30 pixels never pair", 100, 5, {}, 30, false, 0, 0},
        {"31 pixels, one pair", 31, 1, {{0, M}, {30, M}}, 0, true, 0, 0},
        {"30 pixels", 30, 1, {}, 30, false, 0, 0},
    };
    for (const auto& c : cases) {
        TImage image(c.width, c.height, 0x202020);
        for (const auto& [k, pixel] : c.marks) image.Pixels[k] = pixel;
        std::fill(image.Pixels.end() - c.markedTail, image.Pixels.end(), M);
        int x = -1, y = -1;
        EXPECT_EQ(FindScreenMarker(image.Pixels.data(), c.width, c.height, &x, &y), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.what;
        }
    }
    EXPECT_FALSE(FindScreenMarker(nullptr, 100, 5, nullptr, nullptr));
}

TEST_F(ScreenStateTest, WorkedExampleGrid) {
    const TCells cells = DistinctCells();
    TImage grid(160, 100, 0x202020);
    painter::PaintGrid(grid, 50, 20, cells, 2);
    DecodeCellGrid(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, 50, 20);
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c) {
            ASSERT_EQ(g_readCells.Cells[24 * r + c], grid.At(50 + 4 + 2 * c, 20 + 4 + 2 * r))
                << r << "," << c;
            ASSERT_EQ(g_readCells.Cells[24 * r + c], cells[24 * r + c]);
        }
}

// Cell size 1 offers 60 column and row starts, of which 24 are read; cell size 3 offers 20, and
// the rest of each row's 24 cells stays 0, ending a list that reaches them.
TEST_F(ScreenStateTest, OnlyTheFirst24StartsAreReadAndMissingOnesStayZero) {
    for (const int cellSize : {1, 2, 3}) {
        ResetReader();
        const TCells cells = DistinctCells();
        const int drawn = cellSize == 3 ? 20 : 24;
        TImage grid(200, 120, 0x202020);
        painter::PaintGrid(grid, 70, 30, cells, cellSize);
        int x = 0, y = 0;
        ASSERT_TRUE(ReadStateFromImage(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, &x, &y));
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                ASSERT_EQ(g_readCells.Cells[24 * r + c], r < drawn && c < drawn ? cells[24 * r + c] : 0u)
                    << "size " << cellSize << " cell " << r << "," << c;
    }

    TGameState state;
    state.Buffs = {painter::Buff(1, 10, 1), painter::Buff(2, 20, 1), painter::Buff(3, 30, 1)};
    TImage grid = painter::PaintScreen(200, 120, 70, 30, state, 3);
    ASSERT_TRUE(
        ReadStateFromImage(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, nullptr, nullptr));
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "BuffLeft", 2), 2.0f); // cells 66 and 67: columns 18 and 19
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "BuffLeft", 3), 0.0f); // cell 68 is column 20: never filled
}

TEST_F(ScreenStateTest, RulerStartsSkipMarkerColourAndSeeBits24To31) {
    const TCells cells = DistinctCells();
    const int x0 = 50, y0 = 20;
    auto decode = [&](auto edit) {
        TImage grid(160, 100, 0x202020);
        painter::PaintGrid(grid, x0, y0, cells, 2);
        edit(grid);
        ResetReader();
        DecodeCellGrid(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, x0, y0);
    };

    // Column ruler offsets 8 and 9 in marker colour: 8 is no start, nor is 9 (equal to 8); 10 is.
    decode([&](TImage& im) {
        im.Put(x0 + 8, y0 + 3, MARKER_COLOR);
        im.Put(x0 + 9, y0 + 3, MARKER_COLOR);
    });
    EXPECT_EQ(g_readCells.Cells[1], cells[1]);
    EXPECT_EQ(g_readCells.Cells[2], cells[3]);
    EXPECT_EQ(g_readCells.Cells[24 + 2], cells[24 + 3]);

    // Row ruler offset 5 equal in colour to offset 4 but not in bits 24-31: a start of its own.
    decode([&](TImage& im) { im.Put(x0 + 3, y0 + 5, 0xFF000000 | painter::kRulerA); });
    EXPECT_EQ(g_readCells.Cells[0], cells[0]);
    EXPECT_EQ(g_readCells.Cells[24], cells[0]); // row start 5 is still cell row 0
    EXPECT_EQ(g_readCells.Cells[48], cells[24]);
}

// A hand-made grid: the left ruler width comes from row y0 + 16, the top ruler height from
// column x0 + 16; cells are every pixel of [16, 40) x [4, 28).
TEST_F(ScreenStateTest, LeftRulerWidthCanBe16TopRulerHeightCannotBe16) {
    const int x0 = 10, y0 = 5;
    const auto ruler = [](int k) { return k % 2 ? painter::kRulerB : painter::kRulerA; };
    auto build = [&]() {
        TImage grid(120, 90, 0);
        for (int i = 0; i < 64; ++i) grid.Put(x0 + i, y0 + 3, ruler(i));
        for (int j = 0; j < 64; ++j) grid.Put(x0 + 15, y0 + j, ruler(j));
        for (int j = 4; j < 28; ++j)
            for (int i = 16; i < 40; ++i) grid.Put(x0 + i, y0 + j, painter::EncodeBase85(j * 64 + i + 1));
        for (int i = 0; i < 16; ++i) grid.Put(x0 + i, y0 + 16, painter::kRulerA);
        for (int j = 0; j < 4; ++j) grid.Put(x0 + 16, y0 + j, painter::kRulerA);
        return grid;
    };

    TImage grid = build();
    DecodeCellGrid(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, x0, y0);
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 24; ++c)
            ASSERT_EQ(g_readCells.Cells[24 * r + c], grid.At(x0 + 16 + c, y0 + 4 + r));

    // No grid origin: nothing is stored.
    grid = build();
    for (int j = 4; j < 16; ++j) grid.Put(x0 + 16, y0 + j, painter::kRulerA);
    ResetReader();
    DecodeCellGrid(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, x0, y0);
    EXPECT_TRUE(TableIsZero());

    grid = build();
    grid.Put(x0 + 16, y0 + 16, painter::kRulerA);
    DecodeCellGrid(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, x0, y0);
    EXPECT_TRUE(TableIsZero());
}

TEST_F(ScreenStateTest, MarkerWithin30PixelsOfTheRightEdgeReadsTheWrappedGrid) {
    TGameState state;
    state.ZhiYe = 8;
    state.TianFu = 3;
    state.Spells = {painter::Spell(77, 2, 123)};
    PaintAndRead(state, 200 - 20, 10);
    const TCells expected = painter::BuildCells(state);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(g_readCells.Cells)));
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "SpellCD", 77), 12.3f);
}

// Near the bottom, in the first row or at column 0 the grid reaches outside the image: the read
// completes and holds the cells that lie inside.
TEST_F(ScreenStateTest, GridCutByTheImageKeepsTheCellsInside) {
    const TCells cells = DistinctCells();
    TImage grid(200, 40, 0x202020);
    painter::PaintGrid(grid, 60, 20, cells, 2);
    int x = 0, y = 0;
    ASSERT_TRUE(ReadStateFromImage(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, &x, &y));
    for (int r = 0; r < 8; ++r) // rows 20 + 4 + 2r inside the image
        for (int c = 0; c < 24; ++c) ASSERT_EQ(g_readCells.Cells[24 * r + c], cells[24 * r + c]);
    for (int n = 8 * 24; n < 576; ++n) ASSERT_EQ(g_readCells.Cells[n], 0u) << n;

    for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{0, 30}, std::pair{150, 0}}) {
        TImage edge(200, 100, 0x202020);
        painter::PaintGrid(edge, x0, y0, cells, 2);
        ASSERT_TRUE(ReadStateFromImage(g_readCells, edge.Pixels.data(), edge.Width, edge.Height, &x, &y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(x0, y0));
        EXPECT_EQ(g_readCells.Cells[0], cells[0]);
    }
}

TEST_F(ScreenStateTest, TermValues) {
    TGameState state;
    state.ZhiYe = 3;
    state.TianFu = 2;
    state.Params[2] = 48441;   // parameter 3
    state.Params[63] = 614124; // parameter 64
    state.Buffs = {{12, 0x01, 0x04, 0x32}, {13, 0, 7, 0}};
    state.Debuffs = {{7, 0, 2, 30}, {7, 3, 1, 15}, {8, 0, 3, 20}};
    state.FocusDebuffs = {{7, 0, 5, 40}};
    state.Spells = {{100, 3, 114, 9}, {101, 3, 114, 6}, {102, 3, 114, 3}, {103, 3, 114, 8}, {104, 5, 5, 0}};
    PaintAndRead(state);

    const struct {
        const char* name;
        int id;
        float value;
    } cases[] = {
        {"Param", 1, 3},
        {"Param", 2, 2},
        {"Param", 3, 48441},
        {"Param", 64, 614124},
        {"Param", 65, 12},
        {"Param", 0, 0},
        {"Param", -1, 0},
        {"Param", 577, 0},
        {"HasBuff", 12, 1},
        {"BuffLeft", 12, 5},
        {"BuffNum", 12, 4},
        {"HasBuff", 13, 0},
        {"BuffNum", 13, 7},
        {"HasBuff", 99, 0},
        {"BuffLeft", 99, 0},
        {"BuffNum", 99, 0},
        // id 7: first entry by someone else, second by the player
        {"HasDebuff", 7, 1},
        {"DebuffLeft", 7, 1.5f},
        {"DebuffNum", 7, 1},
        {"HasDebuffA", 7, 1},
        {"DebuffLeftA", 7, 3},
        {"DebuffNumA", 7, 2},
        // id 8: only someone else's
        {"HasDebuff", 8, 0},
        {"DebuffLeft", 8, 0},
        {"DebuffNum", 8, 0},
        {"HasDebuffA", 8, 1},
        {"DebuffLeftA", 8, 2},
        {"DebuffNumA", 8, 3},
        // the focus list takes its first entry, whoever cast it
        {"FocusHasDebuff", 7, 1},
        {"FocusDebuffLeft", 7, 4},
        {"FocusDebuffNum", 7, 5},
        {"FocusHasDebuffA", 7, 1},
        {"FocusDebuffLeftA", 7, 4},
        {"FocusDebuffNumA", 7, 5},
        {"FocusHasDebuff", 8, 0},
        {"SpellCD", 100, 12.3f},
        {"SpellUsable", 100, 1},
        {"FocusSpellUsable", 100, 1},
        {"SpellUsable", 101, 1},
        {"FocusSpellUsable", 101, 0},
        {"SpellUsable", 102, 0},
        {"FocusSpellUsable", 102, 1},
        {"SpellUsable", 103, 1},
        {"FocusSpellUsable", 103, 0},
        {"SpellCD", 104, 8.6f},
        {"SpellCD", 999, 9999},
        {"SpellUsable", 999, 0},
        {"FocusSpellUsable", 999, 0},
        // names without a cell or list
        {"ParamDest", 3, 0},
        {"FocusParamDest", 3, 0},
        {"FocusParam", 1, 0},
        {"hasbuff", 12, 0},
        {"Buff", 12, 0},
        {"Focus", 12, 0},
        {"", 12, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetStateValue(g_readCells, c.name, c.id), c.value) << c.name << "[" << c.id << "]";
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, nullptr, 1), 0.0f);
}

TEST_F(ScreenStateTest, ListWalksEndAtColourZeroAndNeverPassTheTable) {
    TCells cells{};
    // A buff list whose first id cell is 0 hides the entry after it; an id cell with only bits
    // 24-31 set counts as colour 0 too.
    cells[66] = painter::EncodeBase85(5), cells[67] = painter::Rgb(0, 1, 50);
    cells[128] = 0xFF000000, cells[130] = painter::EncodeBase85(6), cells[131] = painter::Rgb(1, 1, 50);
    // A focus list without an end runs on into the spell list, which fills the table to cell 575.
    for (int k = 192; k < 256; k += 2) cells[k] = painter::EncodeBase85(500 + k), cells[k + 1] = 0x000101;
    for (int k = 256; k < 576; k += 2) cells[k] = painter::EncodeBase85(1000 + k), cells[k + 1] = 0x030609;
    TImage grid(200, 120, 0x202020);
    painter::PaintGrid(grid, 37, 21, cells, 2);
    ASSERT_TRUE(
        ReadStateFromImage(g_readCells, grid.Pixels.data(), grid.Width, grid.Height, nullptr, nullptr));

    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "HasBuff", 5), 0.0f);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "HasDebuffA", 6), 0.0f);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "FocusDebuffLeft", 1256),
                    0.9f);                                              // a spell entry, read as a debuff
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "SpellCD", 1574), 8.7f); // the last entry: cells 574 and 575
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "SpellCD", 1576), 9999.0f);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "FocusDebuffNum", 1576), 0.0f);
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "Param", 576),
                    21846.0f); // cell 575, the data 0x030609: digits 3, 2, 1
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "Param", 575), 1574.0f);
}

TEST_F(ScreenStateTest, ClassAndTalentIndex) {
    const struct {
        int zhiYe, tianFu;
        int32_t classIndex, talentIndex;
        int result;
    } cases[] = {
        {3, 2, 3, 1, 1},  {0, 1, 0, 0, 1}, {9, 3, 9, 2, 1},     {10, 1, 10, 0, 0},
        {3, 0, 3, -1, 0}, {3, 4, 3, 3, 0}, {600, 1, 600, 0, 0},
    };
    for (const auto& c : cases) {
        TGameState state;
        state.ZhiYe = c.zhiYe;
        state.TianFu = c.tianFu;
        PaintAndRead(state);
        int32_t classIndex = 77, talentIndex = 77;
        EXPECT_EQ(GetZhiYeTianFu(g_readCells, &classIndex, &talentIndex), c.result)
            << c.zhiYe << "/" << c.tianFu;
        EXPECT_EQ(classIndex, c.classIndex);
        EXPECT_EQ(talentIndex, c.talentIndex);
    }
    int32_t only = 0;
    EXPECT_EQ(GetZhiYeTianFu(g_readCells, &only, nullptr), 0);
}

namespace {

using TRequest = TFakeScreen::TRequest;
const TRequest kWholeScreen{0, 0, 320, 200};

TGameState Warrior() {
    TGameState state;
    state.ZhiYe = 3;
    state.TianFu = 2;
    state.Buffs = {painter::Buff(12, 50, 4)};
    return state;
}

} // namespace

TEST_F(ScreenStateTest, CacheFollowsTheMarker) {
    TFakeScreen screen;
    const TCells expected = painter::BuildCells(Warrior());
    screen.Show(100, 50, Warrior());

    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests, (std::vector<TRequest>{kWholeScreen}));
    EXPECT_EQ(CachedMarker(), std::make_pair(100, 50));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(g_readCells.Cells)));

    // The cached window alone, with the same cells.
    std::fill(std::begin(g_readCells.Cells), std::end(g_readCells.Cells), 0u);
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests.back(), (TRequest{100, 50, 164, 114}));
    EXPECT_EQ(screen.Requests.size(), 2u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(g_readCells.Cells)));

    // Moved inside the window: found there, and the cache moves with it.
    screen.Show(110, 60, Warrior());
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests.back(), (TRequest{100, 50, 164, 114}));
    EXPECT_EQ(CachedMarker(), std::make_pair(110, 60));
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests.back(), (TRequest{110, 60, 174, 124}));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(g_readCells.Cells)));

    // Moved away: the window misses, the whole screen is read within the same call.
    screen.Requests.clear();
    screen.Show(200, 120, Warrior());
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests, (std::vector<TRequest>{{110, 60, 174, 124}, kWholeScreen}));
    EXPECT_EQ(CachedMarker(), std::make_pair(200, 120));
    EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "BuffLeft", 12), 5.0f);

    // Gone: both reads miss, the table and the cache are cleared.
    screen.Requests.clear();
    screen.Clear();
    EXPECT_FALSE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests, (std::vector<TRequest>{{200, 120, 264, 184}, kWholeScreen}));
    EXPECT_EQ(CachedMarker(), std::make_pair(0, 0));
    EXPECT_TRUE(TableIsZero());
}

TEST_F(ScreenStateTest, MarkerAtColumnZeroIsNeverCached) {
    TFakeScreen screen;
    screen.Show(0, 40, Warrior());
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(ReadScreenState(g_readCells, screen));
        EXPECT_EQ(CachedMarker(), std::make_pair(0, 0));
        EXPECT_EQ(screen.Requests.back(), kWholeScreen);
        EXPECT_FLOAT_EQ(GetStateValue(g_readCells, "Param", 1), 3.0f);
    }
}

TEST_F(ScreenStateTest, CachedWindowClampedAtTheScreenEdge) {
    TFakeScreen screen;
    screen.Show(280, 170, Warrior()); // only 40 by 30 pixels of the grid are on the screen
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    ASSERT_TRUE(ReadScreenState(g_readCells, screen));
    EXPECT_EQ(screen.Requests.back(), (TRequest{280, 170, 344, 234}));
    EXPECT_EQ(CachedMarker(), std::make_pair(280, 170));
    int32_t classIndex = 0, talentIndex = 0;
    EXPECT_EQ(GetZhiYeTianFu(g_readCells, &classIndex, &talentIndex), 1);
    EXPECT_EQ(classIndex, 3);
    EXPECT_EQ(talentIndex, 1);
}

TEST_F(ScreenStateTest, FailedCapturesReadAsNoMarker) {
    for (const auto fault :
         {TFakeScreen::TFault::NoImage, TFakeScreen::TFault::ShortImage, TFakeScreen::TFault::Throws}) {
        TFakeScreen screen;
        screen.Show(100, 50, Warrior());
        ASSERT_TRUE(ReadScreenState(g_readCells, screen));
        screen.Fault = fault;
        EXPECT_FALSE(ReadScreenState(g_readCells, screen));
        EXPECT_TRUE(TableIsZero());
        EXPECT_EQ(screen.Requests.size(), 3u); // the cached window, then the whole screen
        EXPECT_EQ(g_MarkerCache.Load().X, 0);
    }
}
