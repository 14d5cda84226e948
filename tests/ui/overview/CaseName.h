#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

template <typename Case>
void printNamedCase(const Case &example, std::ostream *stream)
{
    *stream << example.name;
}

// Names a table case after its `name` field, spaces turned into underscores. Cases print
// their name too (through printNamedCase), so test listings stay readable and stable.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &info) const
    {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
};
