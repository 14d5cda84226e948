#include "platform/MountPicture.h"

#include "platform/MountTable.h"

namespace tallyro::platform {

MountPicture::MountPicture(QByteArray text,
                           std::shared_ptr<const std::vector<MountEntry>> entries, bool isKernels)
    : m_text(std::move(text)), m_entries(std::move(entries)), m_isKernels(isKernels)
{
}

std::shared_ptr<const MountPicture> MountPicture::taken()
{
    auto [text, entries] = MountTable::readNow();
    return std::make_shared<const MountPicture>(std::move(text), std::move(entries));
}

std::optional<MountEntry> MountPicture::withId(std::uint64_t mountId) const
{
    for (const MountEntry &entry : *m_entries) {
        if (std::uint64_t(entry.mountId) == mountId)
            return entry;
    }
    return std::nullopt;
}

} // namespace tallyro::platform
