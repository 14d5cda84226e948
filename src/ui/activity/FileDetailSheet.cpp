/*
 * Shows one change's details in a modal dialog of fixed width. The content is built once by
 * FileDetailContent and laid out as a header, a grid of selectable facts, a note and an action row
 * with Done. The file-manager action is decided either at once or, when FileManagerChoice needs
 * facts about the path, after a background probe finishes. showChoice then adds the note and
 * button, refits the sheet and emits fileManagerChoiceReady.
 */
#include "ui/activity/FileDetailSheet.h"

#include "ui/activity/FileDetailContent.h"
#include "ui/activity/FileManagerAction.h"
#include "ui/foundation/CaptionedValueAccessible.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledButton.h"
#include "ui/frame/ParagraphText.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

// Lets the title and fact values be selected and copied with the mouse or the keyboard.
constexpr Qt::TextInteractionFlags selectable =
    Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;

} // namespace

FileDetailSheet::FileDetailSheet(const history::HistorySnapshot &history,
                                 const history::FileChange &change, FileManagerOpener &opener,
                                 QWidget *parent)
    : Themed<QDialog>(parent), m_opener(opener)
{
    const FileDetailContent content = FileDetailContent::make(change, history);
    setObjectName(u"file-detail"_qs);
    setWindowTitle(content.title);
    setAccessibleName(content.title);
    setModal(true);
    // Only the width is fixed; fitOverWindow sets the height from the contents.
    setFixedWidth(width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlyphTile(content.symbol, content.tint), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new ParagraphText(content.title, TLText::bodyEmphasis, ThemeColor::ink());
    title->setTextInteractionFlags(selectable);
    titles->addWidget(title);
    titles->addWidget(new ParagraphText(content.kind, TLText::secondary,
                                       ThemeColor::inkSecondary()));
    header->addLayout(titles, 1);
    header->addWidget(new SignedBytes(content.bytes, TLText::figureSmall), 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(new Hairline);

    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(16);
    facts->setVerticalSpacing(8);
    for (int row = 0; row < int(content.facts.size()); ++row) {
        const FileDetailContent::Fact &fact = content.facts[std::size_t(row)];
        auto *label = new ParagraphText(fact.label, TLText::secondary, ThemeColor::inkSecondary());
        // Labels stay on one line, so the right-aligned label column is as wide as its longest
        // label and only values wrap.
        label->setWordWrap(false);
        auto *value = new ParagraphText(fact.value, TLText::body, ThemeColor::ink());
        value->setTextInteractionFlags(selectable);
        exposeCaptionedValue(*label, *value);
        facts->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
        facts->addWidget(value, row, 1, Qt::AlignTop);
    }
    // The value column takes all spare width.
    facts->setColumnStretch(1, 1);
    column->addLayout(facts);
    column->addWidget(
        new ParagraphText(content.note, TLText::caption, ThemeColor::inkSecondary()));

    auto *actions = new QHBoxLayout;
    // Stays empty until showChoice adds the note and the file-manager button.
    m_actionColumn = new QVBoxLayout;
    m_actionColumn->setSpacing(4);
    actions->addLayout(m_actionColumn, 1);
    actions->addSpacing(12);
    m_done = new StyledButton(std::make_unique<PrimaryActionStyle>(), tr("Done"));
    m_done->setObjectName(u"file-detail-done"_qs);
    m_done->setFocusPolicy(Qt::StrongFocus);
    connect(m_done, &QAbstractButton::clicked, this, &QDialog::accept);
    actions->addWidget(m_done, 0, Qt::AlignBottom);
    column->addLayout(actions);

    const bool isExample = history.isExample;
    const std::optional<QByteArray> path = content.fileManagerPath;
    // When the choice needs no facts about the path, it is shown at once with empty facts and no
    // probe starts.
    if (!FileManagerChoice::needsFacts(isExample, path)) {
        showChoice(FileManagerChoice::forDetailSheet(isExample, path, {}));
        return;
    }
    // Sized and centred now, so the sheet looks right while the probe runs; showChoice fits it
    // again when the action arrives.
    fitOverWindow();
    // Parented to the sheet, so the watcher and its handler go away with it.
    auto *probe = new QFutureWatcher<PathFacts>(this);
    connect(probe, &QFutureWatcher<PathFacts>::finished, this, [this, probe, path] {
        showChoice(FileManagerChoice::forDetailSheet(false, path, probe->result()));
    });
    // Connected before setFuture, so a probe that has already finished still reaches the handler.
    probe->setFuture(PathFacts::probeLater(*path));
}

void FileDetailSheet::showChoice(const FileManagerChoice &choice)
{
    m_choice = choice;
    // Each part of the choice is added only when present; a choice may carry a note, a button,
    // both or neither.
    if (!choice.note.isEmpty())
        m_actionColumn->addWidget(
            new ParagraphText(choice.note, TLText::caption, ThemeColor::inkSecondary()));
    if (choice.isOffered()) {
        auto *button = new StyledButton(std::make_unique<SecondaryActionStyle>(), choice.title);
        button->setObjectName(u"file-detail-file-manager"_qs);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QAbstractButton::clicked, this,
                [this, choice] { perform(choice, m_opener); });
        m_actionColumn->addWidget(button, 0, Qt::AlignLeft);
        // A Tab stop at once, not only once the layout gets round to showing it.
        button->show();
    }
    // The note and button add height, so the sheet is resized and centred again before listeners
    // hear it is ready.
    fitOverWindow();
    emit fileManagerChoiceReady();
}

void FileDetailSheet::fitOverWindow()
{
    // As high as the contents at the sheet's fixed width.
    adjustSize();
    // Centred over its window by the program itself, also after it grew, rather than left to
    // wherever a window manager puts it.
    if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // Only moves the sheet; adjustSize has already set its size. Example: an owner centred at
        // (500, 400) and a 400 × 300 sheet give a top-left of (300, 250).
        QRect placed = geometry();
        placed.moveCenter(owner->geometry().center());
        move(placed.topLeft());
    }
}

void FileDetailSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole dialog with the raised surface colour before the children paint over it.
    painter.fillRect(rect(), ThemeColor::surfaceRaised().resolve(environment()));
}

void FileDetailSheet::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter both click Done, wherever focus is in the sheet; other keys, such as
    // Escape, keep the dialog's normal handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_done->click();
        return;
    }
    Themed<QDialog>::keyPressEvent(event);
}

} // namespace tallyro::ui
