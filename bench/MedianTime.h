#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// The median of `runs` runs of `body`, in milliseconds; `items` keeps what the last run counted.
inline double medianMilliseconds(int runs, const std::function<std::size_t()> &body,
                                 std::size_t &items)
{
    std::vector<double> times;
    for (int index = 0; index < runs; ++index) {
        QElapsedTimer timer;
        timer.start();
        items = body();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
