/*
 * Appends the save dialog's default suffix to the typed name before Qt's own accept runs, so Qt's
 * question about replacing a file names the file that will be written.
 */
#include "ui/foundation/SuffixedFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>

namespace tallyro::ui {

void SuffixedFileDialog::accept()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (field && acceptMode() == AcceptSave && !defaultSuffix().isEmpty()) {
        const QString name = field->text();
        const QString suffix = u'.' + defaultSuffix();
        // A folder named in the field is opened, not saved as.
        const bool namesFile = !name.isEmpty() && !name.endsWith(u'/')
                               && !QFileInfo(directory(), name).isDir();
        // With suffix "pdf", "Statement v1.2" becomes "Statement v1.2.pdf", and "report.PDF" is
        // left alone because the comparison ignores case.
        if (namesFile && !name.endsWith(suffix, Qt::CaseInsensitive))
            field->setText(name + suffix);
    }
    QFileDialog::accept();
}

} // namespace tallyro::ui
