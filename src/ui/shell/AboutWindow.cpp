#include "ui/shell/AboutWindow.h"

#include "app/AppModel.h"
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/CapsText.h"
#include "ui/foundation/CloseOnEscape.h"
#include "ui/frame/ParagraphText.h"
#include "ui/frame/WindowEnvironment.h"
#include "ui/shell/UpdateTexts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallyro::shell {

namespace {

// The same margin is used on all four sides of the column.
constexpr int padding = 28;

} // namespace

AboutWindow::AboutWindow(app::AppModel &model, BuildInfo build, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_model(model),
      m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(tr("About Tallyro"));
    // Needed for the Window color set in followAppearance to be painted as the background.
    setAutoFillBackground(true);
    ui::closeOnEscape(*this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new ui::BrandLockup, 0, Qt::AlignVCenter);
    header->addStretch();
    auto *version = new ui::ParagraphText(build.labelledVersionText(), ui::TLText::caption,
                                          ui::ThemeColor::inkSecondary());
    version->setObjectName(QStringLiteral("about.version"));
    // The version stays on one line so the header never wraps, and it can be selected with the
    // mouse to copy it.
    version->setWordWrap(false);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(version, 0, Qt::AlignVCenter);
    m_column->addLayout(header);

    m_column->addWidget(new ui::ParagraphText(
        tr("A private, local statement of where your storage went."),
        ui::TLText::bodyEmphasis, ui::ThemeColor::ink()));
    addSection(tr("How it measures"),
               {tr("Tallyro records each file's logical size when it checks, and turns "
                   "differences between checks into space added and freed."),
                tr("Changes appear at the check that sees them. A file created and "
                   "deleted between checks isn't seen."),
                tr("Space freed is logical size. Files moved to the Trash count as "
                   "freed, but the drive gets the space back only when the Trash is "
                   "emptied.")});
    addSection(tr("Privacy"),
               {tr("Tallyro reads file sizes, dates, and paths. It never opens file "
                   "contents, and it never moves or deletes files."),
                tr("Your file names and storage history stay on this computer.")});
    addSection(tr("Updates"), {UpdateTexts::aboutLine(model.updates())});
    if (const std::optional<QString> copyright = build.copyrightText()) {
        auto *line = new ui::ParagraphText(*copyright, ui::TLText::caption,
                                           ui::ThemeColor::inkSecondary());
        line->setObjectName(QStringLiteral("about.copyright"));
        m_column->addWidget(line);
    }
    // The width is fixed before followAppearance, because the height is computed for this width.
    setFixedWidth(fixedWidth);
    connect(&model, &app::AppModel::appearanceChanged, this, &AboutWindow::followAppearance);
    connect(&model, &app::AppModel::textSizeChanged, this, &AboutWindow::followAppearance);
    // Run once here so the window starts in the current appearance, not only after the first
    // change.
    followAppearance();
}

void AboutWindow::present()
{
    // Showing, raising and then activating makes the window visible, puts it above other windows
    // and gives it focus.
    show();
    raise();
    activateWindow();
}

void AboutWindow::addSection(const QString &title, const QStringList &lines)
{
    auto *section = new QVBoxLayout;
    section->setSpacing(8);
    // Marked as a heading for accessibility. It is reparented when its section layout joins the
    // column.
    auto *heading = new ui::CapsText(title, ui::TLText::label, nullptr,
                                     ui::AccessibleKind::heading);
    heading->setColor(ui::ThemeColor::inkSecondary());
    section->addWidget(heading);
    for (const QString &line : lines)
        section->addWidget(
            new ui::ParagraphText(line, ui::TLText::secondary, ui::ThemeColor::ink()));
    // Sections are appended in call order, which is the order they appear in.
    m_column->addLayout(section);
}

void AboutWindow::followAppearance()
{
    const ui::ViewEnvironment environment =
        ui::windowEnvironment(m_model.appearance(), m_model.textSize());
    QPalette ground = palette();
    // The background color is resolved against the environment, so it follows dark or light
    // appearance.
    ground.setColor(QPalette::Window, ui::ThemeColor::groundWindow().resolve(environment));
    setPalette(ground);
    ui::applyEnvironment(this, environment);
    // Wrapped lines grow with the text: the height follows the content at the fixed width.
    m_column->activate();
    setFixedHeight(m_column->heightForWidth(fixedWidth));
    update();
}

} // namespace tallyro::shell
