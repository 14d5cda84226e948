#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QList>


namespace tallyro::ui {

class CapsText;
class StyledText;

// The heading of every page: the title in capitals over a one-line subtitle, and the page's
// controls. The controls sit to the right of the title while both fit at their ideal widths,
// and move below it otherwise; title and subtitle are never wrapped or cut.
class PageHeader final : public ThemedWidget
{
    Q_OBJECT

public:
    enum class Arrangement { sideBySide, stacked };

    static constexpr int sideSpacing = 16;
    static constexpr int minimumGap = 16;
    static constexpr int stackedSpacing = 12;
    static constexpr int controlSpacing = 8;

    // The header takes ownership of the controls.
    PageHeader(const QString &title, const QString &subtitle, const QList<QWidget *> &trailing,
               QWidget *parent = nullptr);

    void setSubtitle(const QString &subtitle);
    Arrangement arrangement() const { return m_arrangement; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Arrangement arrangementFor(int width) const;
    int sideBySideWidth() const;
    // Places the title block and the controls for the current width.
    void arrange();

    QWidget *m_titleBlock;
    CapsText *m_title;
    StyledText *m_subtitle;
    QWidget *m_controls;
    Arrangement m_arrangement = Arrangement::stacked;
};

} // namespace tallyro::ui
