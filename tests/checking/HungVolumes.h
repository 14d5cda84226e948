#pragma once

#include "platform/LinuxVolumes.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace tallyro::checking {

// The volumes of a machine whose phone stopped answering (its FUSE daemon stopped): every
// question about /mnt/phone waits until this object goes, and so does every question about
// the phone's folders bound below it (/mnt/phone/bound-N). The root file system "root-uuid",
// which holds every other path, answers at once, and its paths are the real ones.
class HungVolumes {
public:
    static constexpr std::chrono::milliseconds answerLimit{300};

    static QString phoneID()
    {
        return QStringLiteral("created:fuse.phonefs:1700000000.000000000");
    }

    explicit HungVolumes(int phoneBinds = 0) : m_volumes(sources(m_phone, phoneBinds), answerLimit)
    {
    }
    // Lets the phone answer, so that no thread stays blocked.
    ~HungVolumes() { m_phone->answer.set_value(); }
    HungVolumes(const HungVolumes &) = delete;
    HungVolumes &operator=(const HungVolumes &) = delete;

    const platform::LinuxVolumes &volumes() const { return m_volumes; }
    // How often the phone was asked about itself or a path on it.
    int phoneAsked() const { return m_phone->asked; }

private:
    struct Phone {
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        std::atomic<int> asked = 0;

        // Waits for the phone when the path is on it.
        void wait(const QString &path)
        {
            if (path != QLatin1String("/mnt/phone") && !path.startsWith("/mnt/phone/"))
                return;
            ++asked;
            answered.wait();
        }
    };

    static platform::LinuxVolumes::Sources sources(const std::shared_ptr<Phone> &phone,
                                                   int phoneBinds)
    {
        using platform::LinuxVolumes;
        const LinuxVolumes::Sources system = LinuxVolumes::Sources::system();
        LinuxVolumes::Sources sources;
        sources.mountInfo = [phoneBinds] {
            QByteArray table("20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                             "30 20 0:50 / /mnt/phone rw - fuse.phonefs phonefs rw\n");
            for (int bind = 0; bind < phoneBinds; ++bind)
                table += QStringLiteral("%1 30 0:50 /DCIM /mnt/phone/bound-%2 rw - fuse.phonefs "
                                        "phonefs rw\n")
                             .arg(31 + bind)
                             .arg(bind)
                             .toUtf8();
            return platform::MountPicture::ofText(table);
        };
        sources.blockDevice = [](const platform::MountEntry &entry) {
            if (entry.mountPoint == QLatin1String("/"))
                return platform::BlockDevice{QStringLiteral("root-uuid"), std::nullopt, false,
                                             false};
            return platform::BlockDevice{};
        };
        sources.status = [phone](const QString &mountPoint) {
            phone->wait(mountPoint);
            return std::optional<LinuxVolumes::Status>({1'000'000, 400'000, 300'000, 7});
        };
        sources.creationTime = [phone](const QString &mountPoint) {
            phone->wait(mountPoint);
            return std::optional<platform::BirthTime>();
        };
        sources.place = [phone, place = system.place](const QString &path) {
            phone->wait(path);
            return place(path);
        };
        return sources;
    }

    // Made before the volumes, whose sources hold it.
    std::shared_ptr<Phone> m_phone = std::make_shared<Phone>();
    platform::LinuxVolumes m_volumes;
};

} // namespace tallyro::checking
