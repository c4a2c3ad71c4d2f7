// The timer of the Win32 benchmarks that run under Wine: the performance counter in microseconds
// and the median of a step timed over rounds (with an untimed preparation before each).
// Header-only.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

inline double NowMicros() {
    static const double perMicro = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1e6;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / perMicro;
}

template <typename Step, typename Before> double MedianMicros(int rounds, Step step, Before before) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        before();
        const double start = NowMicros();
        step();
        times.push_back(NowMicros() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename Step> double MedianMicros(int rounds, Step step) {
    return MedianMicros(rounds, step, [] {});
}
