#pragma once

#include "platform/LinuxVolumes.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/types.h>

namespace tallyro::app {

// This machine's volumes, where the FUSE daemon that serves a location stalls right as a check
// starts: the first time a walk's rules ask where the location's folder really is, the daemon
// is stopped (SIGSTOP) until the question has gone unanswered, then goes on (SIGCONT). Every
// other question, and the volumes these make, are the machine's own.
class RootStalledVolumes final : public platform::Volumes {
public:
    RootStalledVolumes(QString root, pid_t daemon, std::chrono::milliseconds answerLimit)
        : m_root(std::move(root)),
          m_daemon(daemon),
          m_system(std::make_shared<platform::LinuxVolumes>(
              platform::LinuxVolumes::Sources::system(), answerLimit))
    {
    }

    // Whether the daemon was stopped.
    bool stalled() const { return m_stalled; }

    std::vector<std::optional<platform::RealPath>>
    realPaths(const std::vector<QString> &paths) const override
    {
        if (paths != std::vector<QString>{m_root} || m_stalled.exchange(true))
            return m_system->realPaths(paths);
        ::kill(m_daemon, SIGSTOP);
        std::vector<std::optional<platform::RealPath>> answers = m_system->realPaths(paths);
        ::kill(m_daemon, SIGCONT);
        return answers;
    }

    std::vector<platform::Volume> mountedWhere(const Candidate &candidate) const override
    {
        return m_system->mountedWhere(candidate);
    }
    std::optional<platform::Volume> holding(const QString &path) const override
    {
        return m_system->holding(path);
    }
    bool askWithinLimit(const QString &path, std::function<void()> question) const override
    {
        return m_system->askWithinLimit(path, std::move(question));
    }
    std::shared_ptr<const platform::Volumes>
    withAnswerLimit(std::chrono::milliseconds limit) const override
    {
        return m_system->withAnswerLimit(limit);
    }
    std::shared_ptr<const platform::Volumes> held() const override { return m_system->held(); }
    std::shared_ptr<const platform::MountPicture> picture() const override
    {
        return m_system->picture();
    }
    std::shared_ptr<const platform::MountPicture> freshPicture() const override
    {
        return m_system->freshPicture();
    }
    std::shared_ptr<const platform::Volumes>
    withPicture(std::shared_ptr<const platform::MountPicture> picture) const override
    {
        return m_system->withPicture(std::move(picture));
    }
    bool followsPicture() const override { return m_system->followsPicture(); }

private:
    const QString m_root;
    const pid_t m_daemon;
    const std::shared_ptr<const platform::LinuxVolumes> m_system;
    mutable std::atomic<bool> m_stalled = false;
};

} // namespace tallyro::app
