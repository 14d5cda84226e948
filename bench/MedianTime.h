#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The middle of the values once sorted (the upper one of an even count); there is one at least.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
    return median(std::move(times));
}
