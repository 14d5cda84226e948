/*
 * Test volumes that pass every query to system() except two. freshPicture returns a fixed mount
 * picture when one is set. askWithinLimit refuses every question when the volumes are set to be
 * silent. withAnswerLimit and held both return a copy of this object, so the picture and the
 * silence carry over to any volumes the checker derives from it.
 */
#pragma once

#include "platform/MountPicture.h"
#include "platform/Volumes.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::checking {

// The system's volumes, whose pictures of the mounts are always `picture` when one is given,
// and whose file systems never answer when `isSilent`.
class AskedVolumes final : public platform::Volumes {
public:
    std::shared_ptr<const platform::MountPicture> picture;
    bool isSilent = false;

    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        return system().mountedWhere(candidate);
    }
    std::optional<platform::Volume> holding(const QString &path) const override
    {
        return system().holding(path);
    }
    bool askWithinLimit(const QString &path, std::function<void()> question) const override
    {
        // When silent, the system is never asked and the question never runs, so the call acts
        // like a file system that didn't answer in time.
        return !isSilent && system().askWithinLimit(path, std::move(question));
    }
    std::shared_ptr<const platform::MountPicture> freshPicture() const override
    {
        return picture ? picture : system().freshPicture();
    }
    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds) const override
    {
        // The limit is ignored; the held copy keeps the picture and silence as set.
        return held();
    }
    std::shared_ptr<const platform::Volumes> held() const override
    {
        return std::make_shared<const AskedVolumes>(*this);
    }
};

} // namespace tallyro::checking
