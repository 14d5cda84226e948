#pragma once

#include "platform/Volumes.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace tallyro::checking {

// A fixed list of volumes; a path belongs to the deepest volume whose mount path holds it.
// Copies share the list, so the copy a look-up thread holds sees the test's changes and
// outlives the test.
class FakeVolumes final : public platform::Volumes {
    std::shared_ptr<std::vector<platform::Volume>> m_shared =
        std::make_shared<std::vector<platform::Volume>>();

public:
    std::vector<platform::Volume> &volumes = *m_shared;

    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        std::vector<platform::Volume> kept;
        std::ranges::copy_if(volumes, std::back_inserter(kept), candidate);
        return kept;
    }

    std::optional<platform::Volume> holding(const QString &path) const override
    {
        std::optional<platform::Volume> deepest;
        for (const platform::Volume &volume : volumes) {
            const QString folder = volume.mountPath.endsWith(QLatin1Char('/'))
                ? volume.mountPath
                : volume.mountPath + QLatin1Char('/');
            const bool holds = path == volume.mountPath || path.startsWith(folder);
            if (holds && (!deepest || volume.mountPath.size() >= deepest->mountPath.size()))
                deepest = volume;
        }
        return deepest;
    }

    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds) const override
    {
        return held();
    }
    std::shared_ptr<const platform::Volumes> held() const override
    {
        return std::make_shared<const FakeVolumes>(*this);
    }
};

// A local, browsable, writable volume as a plugged-in disk reports it.
inline platform::Volume diskVolume(const QString &mountPath, std::optional<QString> uuid,
                                   std::optional<QString> name)
{
    platform::Volume volume;
    volume.mountPath = mountPath;
    volume.uuid = std::move(uuid);
    volume.name = std::move(name);
    volume.isLocal = true;
    volume.isBrowsable = true;
    volume.isReadOnly = false;
    volume.isRootFileSystem = mountPath == QLatin1String("/");
    return volume;
}

} // namespace tallyro::checking
