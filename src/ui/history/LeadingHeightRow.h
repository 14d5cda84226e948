#pragma once

#include <QWidget>

namespace tallyro::ui {

// Two views side by side: the leading one takes what the fixed trailing column leaves, up to
// a largest width, and sets the row's height; the trailing one is offered that full height.
class LeadingHeightRow : public QWidget
{
    Q_OBJECT

public:
    LeadingHeightRow(QWidget *leading, QWidget *trailing, double leadingMaxWidth,
                     double trailingWidth, double spacing, QWidget *parent = nullptr);

    void setTrailingWidth(double width);

    // What the leading view gets of an available width: never below 0 nor above the largest.
    static double leadingWidth(double available, double leadingMaxWidth, double trailingWidth,
                               double spacing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int leadingFor(int width) const;
    void place();

    QWidget *m_leading;
    QWidget *m_trailing;
    double m_leadingMaxWidth;
    double m_trailingWidth;
    double m_spacing;
};

} // namespace tallyro::ui
