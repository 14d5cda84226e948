#pragma once

#include "platform/DrivePlace.h"

#include <QString>

#include <optional>

namespace tallyro::history {

// A statement the history remembers: the path it was saved at and, where its drive told a
// volume identifier, its place on that drive, which finds it wherever the drive is mounted and
// on no other drive mounted at its path.
struct ExportedFile {
    QString path;
    // Absent for a statement recorded before places were kept, or on a drive without one.
    std::optional<platform::DrivePlace> onDrive = std::nullopt;

    bool operator==(const ExportedFile &) const = default;
};

} // namespace tallyro::history
