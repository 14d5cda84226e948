#pragma once

#include "ui/foundation/StyledText.h"
#include "ui/frame/WrappedLines.h"

namespace tallyro::ui {

// Text in a style of the type scale that wraps to the width it is given, inside a word too
// when the word alone is wider than a line; past `maxLines` lines it is cut in its middle.
// Assistive technology reads it whole.
class WrappedText final : public StyledText
{
    Q_OBJECT

public:
    WrappedText(const QString &text, TLText style, ThemeColor color,
                int maxLines = WrappedLines::unlimited, QWidget *parent = nullptr);

    QString displayedText() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownAt(int width) const;

    int m_maxLines;
};

} // namespace tallyro::ui
