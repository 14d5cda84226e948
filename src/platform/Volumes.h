#pragma once

#include "platform/MountPicture.h"
#include "platform/PathResolution.h"
#include "platform/Volume.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tallyro::platform {

// The mounted volumes. Every call asks the system afresh. Only the volumes a call needs are
// asked, each within a time limit, so a file system that stopped answering (a hung network
// or FUSE mount) delays a call by that limit at most and never blocks a look-up of another
// volume. Still, the calls wait for file systems: never on the GUI thread.
class Volumes {
public:
    // Judges a volume by what is known without asking its file system: the mount table and
    // the device (no capacity, creation date or fallback identity yet).
    using Candidate = std::function<bool(const Volume &listed)>;

    virtual ~Volumes() = default;

    // The mounted volumes that `candidate` keeps, hidden ones included, in mount order. Only
    // those are asked for their other facts; one that does not answer in time is kept with
    // `isAnswering` false.
    virtual std::vector<Volume> mountedWhere(const Candidate &candidate) const = 0;

    // Every mounted volume, each asked for its facts.
    std::vector<Volume> mounted() const;

    // The volume that holds an existing path; absent when the path can't be reached. Only
    // that volume is asked; when it does not answer in time, it comes with `isAnswering`
    // false.
    virtual std::optional<Volume> holding(const QString &path) const = 0;

    // Where each path really leads (see PathResolution), each step asked of the file system
    // that holds it, within its time limit. Absent for a path whose way crosses a file
    // system that did not answer in time.
    virtual std::vector<std::optional<RealPath>>
    realPaths(const std::vector<QString> &paths) const;

    // Asks `question` of the file system that really holds `path`, found as realPaths finds
    // it, and waits for it as long as for a look-up. False when it did not answer in time,
    // or an earlier question to that file system still waits. The question runs on a thread
    // of its own and must hold what it uses: it may outlive the call.
    virtual bool askWithinLimit(const QString &path, std::function<void()> question) const;

    // The same, with what the question answers; absent when it did not answer in time.
    template<typename T>
    std::optional<T> answerWithinLimit(const QString &path, std::function<T()> question) const
    {
        const auto answer = std::make_shared<std::optional<T>>();
        if (!askWithinLimit(path, [answer, question = std::move(question)] {
                *answer = question();
            }))
            return std::nullopt;
        return std::move(*answer);
    }

    // The same volumes, whose questions wait for file systems up to `limit` instead and take
    // turns with the questions asked through these. What is returned owns all it reads, so a
    // thread that may outlive the caller can hold it.
    virtual std::shared_ptr<const Volumes>
    withAnswerLimit(std::chrono::milliseconds limit) const = 0;

    // The same volumes with the same limit, owning all they read: what a thread that may
    // outlive the caller holds.
    virtual std::shared_ptr<const Volumes> held() const = 0;

    // The picture of the mounts these volumes answer from: the one they were given, else one
    // taken now.
    virtual std::shared_ptr<const MountPicture> picture() const;
    // A picture of the mounts these volumes read, taken now.
    virtual std::shared_ptr<const MountPicture> freshPicture() const;

    // The same volumes answering from the picture given, whose table they read no more: all
    // questions of one check run or one choice of the user see the same mounts. Volumes that
    // keep no table of their own answer as before.
    virtual std::shared_ptr<const Volumes>
    withPicture(std::shared_ptr<const MountPicture> picture) const;

    // The same, from a picture taken now.
    std::shared_ptr<const Volumes> withFreshPicture() const;

    // Whether what these volumes tell follows from their picture of the mounts, so that two
    // equal pictures show the same drives: not so for a list kept apart from the mount table.
    virtual bool followsPicture() const { return false; }

    // The volumes of this machine.
    static const Volumes &system();
};

} // namespace tallyro::platform
