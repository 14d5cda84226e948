/*
 * Wraps one reading of the mount table as a shared, unchanging picture. taken forces a new read,
 * kept reuses MountTable's cached reading, and ofText parses text from elsewhere and marks it as
 * not the kernel's. Look-ups scan the entries in order.
 */
#include "platform/MountPicture.h"

#include "platform/MountTable.h"

namespace tallyro::platform {

namespace {

std::shared_ptr<const MountPicture> pictureOf(MountTable::Reading reading)
{
    // Text and entries are moved out of the reading; its change count is not kept.
    return std::make_shared<const MountPicture>(std::move(reading.text),
                                                std::move(reading.entries));
}

} // namespace

MountPicture::MountPicture(QByteArray text,
                           std::shared_ptr<const std::vector<MountEntry>> entries, bool isKernels)
    : m_text(std::move(text)), m_entries(std::move(entries)), m_isKernels(isKernels)
{
}

std::shared_ptr<const MountPicture> MountPicture::taken()
{
    return pictureOf(MountTable::readNow());
}

std::shared_ptr<const MountPicture> MountPicture::kept()
{
    return pictureOf(MountTable::reading());
}

std::shared_ptr<const MountPicture> MountPicture::ofText(QByteArray text)
{
    auto entries = std::make_shared<const std::vector<MountEntry>>(MountTable::parse(text));
    // Marked false, so its numbers are not matched against a path's statx answer.
    return std::make_shared<const MountPicture>(std::move(text), std::move(entries), false);
}

std::optional<MountEntry> MountPicture::withNumber(MountNumber number) const
{
    for (const MountEntry &entry : *m_entries) {
        // The first entry with the number is returned.
        if (number.names(entry))
            return entry;
    }
    return std::nullopt;
}

std::optional<MountEntry> MountPicture::parentOf(const MountEntry &entry) const
{
    const MountNumber parent{std::uint64_t(entry.parentId)};
    // An entry with mountId 1 and parentId 1 is its own parent and gets none; a parent number
    // missing from the table also gets none, through withNumber.
    if (parent.names(entry))
        return std::nullopt;
    return withNumber(parent);
}

} // namespace tallyro::platform
