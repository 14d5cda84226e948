#pragma once

#include <QFileDialog>

namespace tallyro::ui {

// Qt's own file dialog, whose saved names end in its default suffix in any case. Qt adds the
// suffix only to a name without a dot, so "report.txt" or "Statement v1.2" would be saved
// without it. The name is completed in the name field before the dialog asks whether to
// replace a file, so the question is about the file that will really be written.
class SuffixedFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override;
};

} // namespace tallyro::ui
