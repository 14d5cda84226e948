/*
 * Checks that errorDescription shows a reason from history::ScanError through Qt translation under
 * the "ErrorText" context, while the message of any other exception passes through unchanged. A
 * stub translator that knows one sentence is installed only around the checks.
 */
#include "checking/ErrorDescription.h"
#include "history/ScanError.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QCoreApplication>
#include <QTranslator>

#include <stdexcept>

namespace tallyro::checking {
namespace {

// A translation of one reason a check fails.
class GermanReasons : public QTranslator {
public:
    // An empty result tells Qt there is no translation, so every other text stays as written.
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        if (QByteArrayView(context) == "ErrorText"
            && QByteArrayView(sourceText) == "The folder is missing.")
            return QStringLiteral("Der Ordner fehlt.");
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST(ErrorDescriptionTest, TheReasonIsShownInTheUsersLanguage)
{
    GermanReasons german;
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(errorDescription(std::make_exception_ptr(
                  history::ScanError(history::ScanError::Kind::missing))),
              QStringLiteral("Der Ordner fehlt."));
    // A message from elsewhere, the system's say, stays as it is.
    EXPECT_EQ(errorDescription(std::make_exception_ptr(std::runtime_error("Disk on fire"))),
              QStringLiteral("Disk on fire"));
    // Removed so later tests in the process see untranslated text.
    QCoreApplication::removeTranslator(&german);
}

} // namespace
} // namespace tallyro::checking
