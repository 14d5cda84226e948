#pragma once

#include "ui/foundation/ThemedWidget.h"

class QLineEdit;

namespace tallyro::ui {

class StyledButton;

// The activity page's search field: a magnifying glass, the text field and, while there is
// text, a clear button; outlined in secondary ink while it has the focus. Return commits the
// text and Escape clears it; typing reports each change.
class SearchBox : public ThemedWidget
{
    Q_OBJECT

public:
    explicit SearchBox(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    StyledButton *clearButton() const { return m_clear; }
    // Shows a text without reporting it as typed.
    void showText(const QString &text);

signals:
    void textEdited(const QString &text);
    void committed();
    void cleared();

protected:
    void environmentChanged() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field = nullptr;
    StyledButton *m_clear = nullptr;
};

} // namespace tallyro::ui
