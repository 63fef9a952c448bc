// The benchmarks' timing: the median of several runs after a warm-up.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace bench {

// Median milliseconds of `passes` runs of `pass`, after one untimed warm-up run.
template <class Pass>
double MedianMilliseconds(int passes, Pass pass) {
    pass();
    std::vector<double> times;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer timer;
        timer.start();
        pass();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench
