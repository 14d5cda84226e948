#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The "--name value" pairs of a benchmark's command line; a name given twice keeps its last
// value, and a value that isn't a number reads as 0.
class BenchArguments {
public:
    BenchArguments(int argc, char **argv);

    std::optional<std::string> text(const std::string &name) const;
    std::int64_t number(const std::string &name, std::int64_t fallback) const;
    // A count of at least one.
    int count(const std::string &name, int fallback) const;
    QString folder(const std::string &name, const QString &fallback) const;

private:
    std::map<std::string, std::string> m_values;
};
