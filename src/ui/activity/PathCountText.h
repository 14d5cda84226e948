#pragma once

#include "ui/foundation/StyledText.h"

namespace tallyro::ui {

// A folder row's detail line "path · count" that yields its width by shortening the path and
// never the count.
class PathCountText : public StyledText
{
    Q_OBJECT

public:
    PathCountText(const QString &path, const QString &count, QWidget *parent = nullptr);

    QString displayedText() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString m_path;
    QString m_count;
};

} // namespace tallyro::ui
