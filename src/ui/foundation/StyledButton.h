#pragma once

#include "ui/foundation/ButtonStyle.h"
#include "ui/foundation/Themed.h"

#include <QAbstractButton>

#include <memory>

namespace tallyro::ui {

// A push button dressed by a ButtonStyle. Its label is either its text or, for row buttons,
// a content widget that fills it (the content does not take the clicks).
// While its work runs it rests rather than being disabled: as long as it holds its window's
// keyboard focus it keeps it, looks and is told disabled and takes no press; once the focus
// leaves, it is disabled, so the keyboard no longer stops on it until the work ends.
class StyledButton : public Themed<QAbstractButton>
{
    Q_OBJECT

public:
    StyledButton(std::unique_ptr<ButtonStyle> style, const QString &text,
                 QWidget *parent = nullptr);

    void setContent(QWidget *content);

    // Ending the rest enables the button again.
    void setResting(bool resting);
    bool isResting() const;

    ButtonState state() const;
    ButtonAppearance appearance() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QPainterPath platePath() const;
    QFont labelFont(const ButtonAppearance &appearance) const;
    bool holdsKeyboard() const;
    void followRest();

    std::unique_ptr<ButtonStyle> m_style;
    QWidget *m_content = nullptr;
    bool m_hovering = false;
    bool m_resting = false;
};

} // namespace tallyro::ui
