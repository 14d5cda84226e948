#pragma once

#include "platform/MountPicture.h"

#include <memory>
#include <utility>

namespace tallyro::platform {

// A question about paths answered from one picture of the mounts holds only while nothing it
// asked contradicts that picture: a mount made or gone since, or a folder above a mount point
// renamed since, which the kernel flags to no one. Such a question is asked again on a fresh
// picture a few times, then left without an answer: what couldn't be judged is never taken.
inline constexpr int picturesBeforeGivingUp = 3;

// What `judge` answers from `first`, then from a picture `take` gives each time it answered
// nothing (an empty optional); nothing once `pictures` pictures gave no answer.
template<typename Take, typename Judge>
auto judgedOnFreshPictures(std::shared_ptr<const MountPicture> first, const Take &take,
                           const Judge &judge, int pictures = picturesBeforeGivingUp)
    -> decltype(judge(first))
{
    std::shared_ptr<const MountPicture> picture = std::move(first);
    for (int asked = 0; asked < pictures; ++asked) {
        if (asked > 0)
            picture = take();
        if (auto answer = judge(picture))
            return answer;
    }
    return {};
}

} // namespace tallyro::platform
