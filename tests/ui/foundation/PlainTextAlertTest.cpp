#include "ui/foundation/PlainTextAlert.h"

#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

// Names that look like markup stay as written in both of an alert's texts.
TEST(PlainTextAlertTest, MessageAndInformativeTextShowNamesAsWritten)
{
    QMessageBox alert(QMessageBox::Question, u"Include"_qs, u"Include \u201C<b>Music\u201D?"_qs);
    alert.setInformativeText(u"\u201C<i>Photos\u201D stops being checked on its own."_qs);
    showAsPlainText(alert);
    for (const char *label : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        const auto *shown = alert.findChild<QLabel *>(QString::fromLatin1(label));
        ASSERT_NE(shown, nullptr) << label;
        EXPECT_EQ(shown->textFormat(), Qt::PlainText) << label;
    }
}

} // namespace
} // namespace tallyro::ui
