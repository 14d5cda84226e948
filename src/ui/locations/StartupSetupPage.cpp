/*
 * Builds the first-run startup page in a scroll column: the login toggles, the refresh interval,
 * the tray toggle, and then the Continue and example actions. Each control writes straight to
 * AppModel. The model's change signals call refresh, which rereads every control from the model.
 * The page's only own state is the last login error. Showing the page rereads the login item's
 * status. Continue, by button or by Return, sets the completed flag and then starts the model.
 */
#include "ui/locations/StartupSetupPage.h"

#include "app/AppModel.h"
#include "app/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/frame/FramePalette.h"
#include "ui/locations/FirstRunScroll.h"
#include "ui/locations/FirstRunTitle.h"
#include "ui/locations/StartupLoginState.h"
#include "ui/locations/TextViews.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tallyro::ui {

namespace {

constexpr double titleSize = 32;

} // namespace

StartupSetupPage::StartupSetupPage(app::AppModel &model, QWidget *parent)
    : ThemedWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("startupSetupPage"));
    QVBoxLayout *outer = stackIn(this, 0);
    auto *scroll = new FirstRunScroll(40, 40);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);
    QVBoxLayout *column = scroll->column();
    column->addWidget(new BrandLockup, 0, Qt::AlignLeft);
    column->addWidget(new FirstRunTitle(tr("Make Tallyro feel at home."), titleSize));
    column->addWidget(new Hairline);
    column->addWidget(startupSection());
    column->addWidget(new Hairline);
    column->addWidget(scheduleSection());

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    auto *proceed = new StyledButton(std::make_unique<PrimaryActionStyle>(),
                                     tr("Continue to Folders"));
    proceed->setObjectName(QStringLiteral("continueToFolders"));
    proceed->setAccessibleName(proceed->text());
    proceed->setFocusPolicy(Qt::StrongFocus);
    connect(proceed, &QAbstractButton::clicked, this, &StartupSetupPage::continueToFolders);
    auto *example = new StyledButton(std::make_unique<LinkActionStyle>(),
                                     tr("Explore example history"));
    example->setObjectName(QStringLiteral("exploreExample"));
    example->setAccessibleName(example->text());
    example->setFocusPolicy(Qt::StrongFocus);
    // Entering the example history goes to the model directly. Unlike Continue, it does not set
    // the startup-completed flag.
    connect(example, &QAbstractButton::clicked, this, [this] { m_model.enterExample(); });
    actions->addWidget(proceed);
    actions->addWidget(example);
    actions->addStretch();
    column->addLayout(actions);
    column->addWidget(wrappedText(tr("You can change these choices later in Settings."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    column->addStretch();

    // These four signals cover every value that refresh reads from the model, so a change made
    // anywhere is mirrored on this page.
    connect(&m_model, &app::AppModel::loginItemStatusChanged, this, &StartupSetupPage::refresh);
    connect(&m_model, &app::AppModel::opensQuietlyAtLoginChanged, this,
            &StartupSetupPage::refresh);
    connect(&m_model, &app::AppModel::checkIntervalChanged, this, &StartupSetupPage::refresh);
    connect(&m_model, &app::AppModel::showsMenuBarItemChanged, this,
            &StartupSetupPage::refresh);
    // The sections must already be built here, because refresh dereferences every control they
    // create.
    refresh();
}

QCheckBox *StartupSetupPage::toggle(const QString &title, const QString &objectName)
{
    auto *box = new QCheckBox(title);
    box->setObjectName(objectName);
    return box;
}

QWidget *StartupSetupPage::startupSection()
{
    auto *startup = new QWidget;
    QVBoxLayout *column = stackIn(startup, 12);
    column->addWidget(new SectionTitle(tr("Startup")));
    m_opensAtLogin = toggle(tr("Open Tallyro at login"), QStringLiteral("opensAtLogin"));
    // The clicked signal fires only on user action, not when setChecked is called. Refresh can
    // therefore set the boxes without writing back to the model.
    connect(m_opensAtLogin, &QCheckBox::clicked, this, &StartupSetupPage::changeOpensAtLogin);
    m_quietStart = toggle(tr("Start quietly in the tray"),
                          QStringLiteral("opensQuietly"));
    connect(m_quietStart, &QCheckBox::clicked, this,
            [this](bool quietly) { m_model.setOpensQuietlyAtLogin(quietly); });
    m_loginMessage = wrappedText({}, TLText::caption, ThemeColor::attention());
    m_loginMessage->setObjectName(QStringLiteral("loginMessage"));
    // On a platform with no standard Quit shortcut the native text is empty, and the caption falls
    // back to Ctrl+Q.
    const QString quit = QKeySequence(QKeySequence::Quit).toString(QKeySequence::NativeText);
    column->addWidget(m_opensAtLogin);
    column->addWidget(m_quietStart);
    column->addWidget(m_loginMessage);
    column->addWidget(
        wrappedText(tr("Closing the window keeps checks running. Quit (%1) stops Tallyro.")
                        .arg(quit.isEmpty() ? QStringLiteral("Ctrl+Q") : quit),
                    TLText::caption, ThemeColor::inkSecondary()));
    return startup;
}

QWidget *StartupSetupPage::scheduleSection()
{
    auto *schedule = new QWidget;
    QVBoxLayout *column = stackIn(schedule, 12);
    column->addWidget(new SectionTitle(tr("Refresh schedule")));
    std::vector<UnderlineSegments::Option> options;
    // Each option's value is the number of minutes itself. setCheckInterval receives it through
    // toInt, and refresh matches it with setSelection.
    for (int minutes : {5, 15, 30, 60})
        options.push_back({minutes, tr("%1 minutes").arg(minutes)});
    m_interval = new UnderlineSegments(std::move(options), tr("Refresh schedule"));
    m_interval->setObjectName(QStringLiteral("refreshSchedule"));
    connect(m_interval, &UnderlineSegments::selectionChosen, this,
            [this](const QVariant &value) { m_model.setCheckInterval(value.toInt()); });
    column->addWidget(m_interval, 0, Qt::AlignLeft);
    column->addWidget(wrappedText(tr("Checks run while Tallyro is open. Your computer can "
                                     "sleep normally; Tallyro checks once when it "
                                     "wakes."),
                                  TLText::caption, ThemeColor::inkSecondary()));
    m_showsTrayItem = toggle(tr("Show Tallyro in the tray"),
                             QStringLiteral("showsTrayItem"));
    connect(m_showsTrayItem, &QCheckBox::clicked, this,
            [this](bool shows) { m_model.setShowsMenuBarItem(shows); });
    column->addWidget(m_showsTrayItem);
    return schedule;
}

void StartupSetupPage::keyPressEvent(QKeyEvent *event)
{
    // Both Return and the keypad's Enter continue. Every other key goes to the base class.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        ThemedWidget::keyPressEvent(event);
        return;
    }
    continueToFolders();
}

void StartupSetupPage::showEvent(QShowEvent *event)
{
    ThemedWidget::showEvent(event);
    // Each time the page is shown, the login item's current status is read again and stored in the
    // model.
    m_model.setLoginItemStatus(m_model.loginItem().status());
}

void StartupSetupPage::environmentChanged()
{
    // The check boxes are plain Qt widgets, so on each environment change their text colour, base
    // colour and font are set here from the theme.
    QPalette colours = palette();
    const QColor ink = ThemeColor::ink().resolve(environment());
    colours.setColor(QPalette::WindowText, ink);
    colours.setColor(QPalette::Text, ink);
    colours.setColor(QPalette::Base, ThemeColor::surfaceRaised().resolve(environment()));
    colours = checkBoxPalette(colours, environment());
    for (QCheckBox *box : {m_opensAtLogin, m_quietStart, m_showsTrayItem}) {
        box->setPalette(colours);
        box->setFont(textFont(TLText::body, environment().textScale));
    }
    ThemedWidget::environmentChanged();
}

void StartupSetupPage::changeOpensAtLogin(bool enabled)
{
    // The result of each change replaces the stored error, so the message stays until the next
    // change through this toggle. The refresh below then shows it, or hides it when there is none.
    m_loginError = m_model.setOpensAtLogin(enabled);
    refresh();
}

void StartupSetupPage::refresh()
{
    const StartupLoginState state =
        StartupLoginState::of(m_model.loginItemStatus(), m_loginError);
    m_opensAtLogin->setChecked(state.opensAtLogin);
    m_opensAtLogin->setEnabled(state.opensAtLoginEnabled);
    // Quiet start shows the model's value even while it is disabled, so the user's choice is kept
    // for when login opening is on again.
    m_quietStart->setChecked(m_model.opensQuietlyAtLogin());
    m_quietStart->setEnabled(state.quietStartEnabled);
    m_loginMessage->setText(state.message.value_or(QString()));
    // With no message, the label is emptied and hidden, so it takes no room under the toggles.
    m_loginMessage->setVisible(state.message.has_value());
    m_interval->setSelection(m_model.checkInterval());
    m_showsTrayItem->setChecked(m_model.showsMenuBarItem());
}

void StartupSetupPage::continueToFolders()
{
    // The completed flag is written before start, so the model sees the startup setup as done when
    // it chooses the next screen.
    m_model.defaults().setBoolean(app::AppSettings::startupSetupCompletedKey, true);
    m_model.start();
}

} // namespace tallyro::ui
