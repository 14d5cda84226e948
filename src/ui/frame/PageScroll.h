#pragma once

#include "ui/foundation/Themed.h"
#include "ui/frame/WidthClass.h"

#include <QScrollArea>

class QStyle;
class QVBoxLayout;

namespace tallyro::ui {

// The body of every page: a vertical scroller around the page's column of sections. It
// classes the width the page can use and tells the page whenever the class changes, so the
// page can choose its arrangement. The column is always exactly as wide as the usable width:
// a scroll bar coming or going never changes it, so the class never flips back and forth.
class PageScroll : public Themed<QScrollArea>
{
    Q_OBJECT

public:
    static constexpr int sectionSpacing = 26;
    static constexpr int topPadding = 24;
    static constexpr int bottomPadding = 32;

    explicit PageScroll(QWidget *parent = nullptr);

    // Adds a section below those added before; the column takes ownership.
    void addSection(QWidget *section);
    // The column that holds the sections.
    QWidget *column() const { return m_column; }

    WidthClass widthClass() const { return m_widthClass; }
    double scrollerReserve() const { return m_scrollerReserve; }

    // The width a scroll bar that is always shown takes from the page; 0 with scroll bars
    // that only overlay the content.
    static double scrollerGutterWidth(const QStyle &style);

signals:
    void widthClassChanged(tallyro::ui::WidthClass widthClass);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void environmentChanged() override;

private:
    void relayout();

    QWidget *m_column;
    QVBoxLayout *m_sections;
    double m_scrollerReserve;
    WidthClass m_widthClass = WidthClass::narrow;
};

} // namespace tallyro::ui
