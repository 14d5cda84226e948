#pragma once

#include <fstream>
#include <string>
#include <string_view>

// A "Vm...:" figure of /proc/self/status in KiB, or -1 when the line is missing.
inline long processStatusKiB(std::string_view field)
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
    return processStatusKiB("VmRSS");
}

inline long peakResidentKiB()
{
    return processStatusKiB("VmHWM");
}

inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
