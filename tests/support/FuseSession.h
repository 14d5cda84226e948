#pragma once

#include "FuseReply.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <linux/fuse.h>

namespace tallyro {

// The fixed part of a request's body.
template<typename Request>
Request fuseRequestOf(std::string_view body)
{
    Request request{};
    std::memcpy(&request, body.data(), std::min(sizeof request, body.size()));
    return request;
}

// The name that follows a request's fixed part.
inline std::string fuseNameAfter(std::string_view body, std::size_t fixedSize)
{
    return std::string(body.data() + fixedSize);
}

struct FuseFolderEntry {
    std::uint64_t node;
    std::string name;
    std::uint32_t type; // DT_REG, DT_DIR, ...
};

// The entries from `offset` on that fit in `size` bytes, as READDIR answers.
std::string fuseFolderListing(const std::vector<FuseFolderEntry> &entries, std::uint64_t offset,
                              std::size_t size);

// A FUSE file system the tests serve themselves, on a thread of its own: the connection's
// start and the requests that want no answer are handled here, every other request by the
// caller's function, which must answer it (or leave it unanswered on purpose). Going away
// unmounts it and aborts the connection, which ends the calls still waiting.
class FuseSession {
public:
    using Handler = std::function<void(const fuse_in_header &request, std::string_view body,
                                       FuseReply &reply)>;

    FuseSession(QString mountPoint, QString name, Handler handler);
    ~FuseSession();
    FuseSession(const FuseSession &) = delete;
    FuseSession &operator=(const FuseSession &) = delete;

    // Empty once mounted, else why this machine cannot.
    QString mount();

    const QString mountPoint;

private:
    void answer();

    QString m_name;
    Handler m_handler;
    int m_device = -1;
    int m_wake[2] = {-1, -1};
    bool m_mounted = false;
    std::thread m_answering;
};

} // namespace tallyro
