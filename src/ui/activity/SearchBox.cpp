/*
 * Lays out the search row: a magnifying glass, a frameless line edit and a clear button that shows
 * only while there is text. User edits emit textEdited, Return emits committed, and the clear
 * button or Escape empty the field and emit cleared; showText changes the text without emitting
 * textEdited. The box paints its own raised fill and outline, and an event filter on the line edit
 * repaints it when the field's focus changes, so the outline follows the focus.
 */
#include "ui/activity/SearchBox.h"

#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/SymbolView.h"
#include "ui/foundation/TLText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace tallyro::ui {

SearchBox::SearchBox(QWidget *parent) : ThemedWidget(parent, AccessibleKind::group)
{
    // The placeholder doubles as the accessible name, so a screen reader still names the field
    // once it holds text.
    const QString placeholder = tr("Search files or folders");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(new SymbolView(u"magnifyingglass"_qs, 12, ThemeColor::inkSecondary()));
    m_field = new QLineEdit;
    m_field->setObjectName(u"activity-search"_qs);
    m_field->setPlaceholderText(placeholder);
    m_field->setAccessibleName(placeholder);
    m_field->setFrame(false);
    m_field->installEventFilter(this);
    layout->addWidget(m_field, 1);
    m_clear = new StyledButton(std::make_unique<LinkActionStyle>(), u"\u00D7"_qs);
    m_clear->setObjectName(u"activity-search-clear"_qs);
    m_clear->setAccessibleName(tr("Clear search"));
    m_clear->setVisible(false);
    layout->addWidget(m_clear);
    // Called once here so the field has the scaled body font before the first layout.
    environmentChanged();

    // QLineEdit emits textEdited only for user edits, not for setText, which is why showText
    // reports nothing.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        emit textEdited(text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, &SearchBox::committed);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        showText(QString());
        emit cleared();
    });
}

void SearchBox::environmentChanged()
{
    // A line edit keeps the application font, so the body style of the text size is set here.
    m_field->setFont(textFont(TLText::body, environment().textScale));
    ThemedWidget::environmentChanged();
}

void SearchBox::showText(const QString &text)
{
    m_field->setText(text);
    m_clear->setVisible(!text.isEmpty());
}

bool SearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        // paintEvent picks the outline colour from the field's focus, so the box must repaint
        // whenever that focus changes.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)
                                                            : nullptr;
        if (key && key->key() == Qt::Key_Escape) {
            showText(QString());
            emit cleared();
            // Returning true keeps Escape from reaching the line edit.
            return true;
        }
    }
    return ThemedWidget::eventFilter(watched, event);
}

void SearchBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColor::surfaceRaised().resolve(environment()));
    const ThemeColor outline =
        m_field->hasFocus() ? ThemeColor::inkSecondary() : ThemeColor::rule();
    painter.setPen(QPen(outline.resolve(environment()), 1));
    // Inset by half a pixel so the one-pixel outline falls on whole pixels inside the widget
    // instead of being cut at its edges.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace tallyro::ui
