// The parts of one decision in a hooked process, under Wine: a cached screen read (GetMem over
// a window that shows the add-on's grid), the three modifier reads (one GetKeyState each, and
// the one GetKeyboardState that the hook uses), one key sent down and up, the event set, and a
// cycle of 100 conditions over the decoded screen (the last one holding). For scale, what the
// platform charges for any copy from the display (one pixel: the X server's round trip) and for
// any call that goes to the Wine server (GetKeyState of one key).
// Prints the median of each in microseconds; asserts nothing.
//   decision_parts_bench.exe [ROUNDS]    (default 300)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "condition.h"
#include "median_timer_win32.h"
#include "screen_state.h"
#include "support/busy_cycle.h"
#include "wine/support/painted_window.h"

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const painter::TGameState state = BusyGameState();
    painted::TPaintedWindow window(300, 200, painter::PaintScreen(200, 160, 40, 30, state));
    if (!window.Created() || !painted::WaitForGrid(340, 230, state)) {
        std::printf("no grid on the screen\n");
        return 1;
    }
    TCellTable cells;
    if (!GetMem(cells)) {
        std::printf("GetMem found no marker\n");
        return 1;
    }
    const std::vector<std::string> cycle = BusyCycle();
    int chosen = -1;
    const double screen = MedianMicros(rounds, [&cells] { GetMem(cells); });
    const double pixel = [rounds] {
        HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        if (!display) return -1.0;
        const double median = MedianMicros(rounds, [display] { GetPixel(display, 340, 230); });
        DeleteDC(display);
        return median;
    }();
    const double serverCall = MedianMicros(rounds, [] { GetKeyState(VK_SHIFT); });
    const double modifiers = MedianMicros(rounds, [] {
        GetKeyState(VK_SHIFT);
        GetKeyState(VK_CONTROL);
        GetKeyState(VK_MENU);
    });
    const double keyboard = MedianMicros(rounds, [] {
        BYTE state[256];
        GetKeyboardState(state);
    });
    const double key = MedianMicros(rounds, [] {
        keybd_event(VK_F24, 0, 0, 0);
        keybd_event(VK_F24, 0, KEYEVENTF_KEYUP, 0);
    });
    PumpMessages();
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    const double signal = MedianMicros(rounds, [event] { SetEvent(event); });
    CloseHandle(event);
    const double conditions = MedianMicros(rounds, [&] {
        chosen = -1;
        for (size_t i = 0; i < cycle.size() && chosen < 0; ++i)
            if (CheckCondition(cycle[i].c_str(), 0, cells)) chosen = static_cast<int>(i);
    });
    std::printf("median of %d rounds, microseconds:\n", rounds);
    std::printf("  cached screen read (GetMem)   %8.1f\n", screen);
    std::printf("  three modifier reads          %8.1f\n", modifiers);
    std::printf("  the same from one keyboard state %5.1f\n", keyboard);
    std::printf("  one key sent, down and up     %8.1f\n", key);
    std::printf("  event set                     %8.1f\n", signal);
    std::printf("  100 conditions, last holds    %8.1f  (chose %d)\n", conditions, chosen);
    std::printf("for scale:\n");
    std::printf("  one pixel from the display    %8.1f\n", pixel);
    std::printf("  one Wine server call          %8.1f\n", serverCall);
    return chosen == 99 ? 0 : 1;
}
