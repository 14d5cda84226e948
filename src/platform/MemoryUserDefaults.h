#pragma once

#include "platform/UserDefaults.h"

#include <QString>
#include <QVariant>

#include <map>

namespace tallyro::platform {

// Settings held in memory, for tests: values keep the type they were given, so a test can
// store a value of the wrong type and see how it is read.
class MemoryUserDefaults final : public UserDefaults {
public:
    std::map<QString, QVariant> values;

protected:
    QVariant value(const QString &key) const override;
    void store(const QString &key, const QVariant &value) override;
};

} // namespace tallyro::platform
