#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace tallyro::ui {

// How assistive technology reads a value shown beside its caption ("Full path" and the path):
// the value is one static text named by the caption, whose value and text are what it shows;
// the caption itself is passed over, so it is not read a second time.
class CaptionedValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    CaptionedValueAccessible(QLabel *label, bool isCaption);

    // Registers the interface with Qt's accessibility once per process.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // The shown text, read only.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString shown() const;

    bool m_isCaption;
};

// Marks `value` as read under the caption `caption` shows. Call it before either is shown.
void exposeCaptionedValue(QLabel &caption, QLabel &value);

} // namespace tallyro::ui
