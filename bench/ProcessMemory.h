#pragma once

#include <fstream>
#include <string>
#include <string_view>

// A figure of /proc/self/status (the "Vm...:" ones in KiB), or -1 when the line is missing.
inline long processStatusFigure(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0
            && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

inline long residentKiB()
{
    return processStatusFigure("VmRSS");
}

inline long peakResidentKiB()
{
    return processStatusFigure("VmHWM");
}

inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The threads the process has now.
inline long threadCount()
{
    return processStatusFigure("Threads");
}
