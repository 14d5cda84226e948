#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tallyro::history {

// The names of a folder below its location's root, outermost first; none for the root. Each
// name is the text that keeps its bytes (textKeepingBytes), so folders compare by their bytes.
// Copies share one list: a day of a million changes in a few folders holds a few lists.
class FolderNames {
public:
    using value_type = QString;
    using const_iterator = std::vector<QString>::const_iterator;
    using iterator = const_iterator;

    FolderNames() = default;
    FolderNames(std::vector<QString> names);
    FolderNames(std::initializer_list<QString> names);

    const std::vector<QString> &names() const;
    operator const std::vector<QString> &() const { return names(); }

    const_iterator begin() const { return names().begin(); }
    const_iterator end() const { return names().end(); }
    std::size_t size() const { return names().size(); }
    bool empty() const { return names().empty(); }
    const QString &operator[](std::size_t index) const { return names()[index]; }
    const QString &front() const { return names().front(); }
    const QString &back() const { return names().back(); }

    // Whether both are the same shared list, which makes them equal without comparing names.
    bool sharesNamesWith(const FolderNames &other) const { return m_shared == other.m_shared; }

    bool operator==(const FolderNames &other) const
    {
        return sharesNamesWith(other) || names() == other.names();
    }
    bool operator==(const std::vector<QString> &other) const { return names() == other; }

private:
    struct Shared : QSharedData {
        explicit Shared(std::vector<QString> names) : names(std::move(names)) {}
        std::vector<QString> names;
    };

    // Null for the root.
    QExplicitlySharedDataPointer<const Shared> m_shared;
};

} // namespace tallyro::history
