// Keyboard and screen-reader access of the shared controls: the focus ring, what assistive
// technology is told about buttons and pickers, and the reading order of Tab.
#include "FocusVisibility.h"

#include "ui/foundation/FocusFollowingScroll.h"
#include "ui/foundation/FocusKeeper.h"
#include "ui/foundation/FocusRing.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/OwnAccessibility.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/ReadingOrder.h"
#include "ui/foundation/ReadingOrderKeys.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/foundation/UnderlineSegment.h"
#include "ui/foundation/UnderlineSegments.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace tallyro::ui;
using tallyro::testing::FocusChange;
using tallyro::testing::measureFocus;

namespace {

// Waits until the window system reports the window active, so that focus changes made afterwards
// take effect.
void activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// make returns a widget with no parent; adding it to the window's layout later gives the window
// ownership of it.
struct ControlCase
{
    const char *name;
    std::function<QWidget *()> make;
};

class FocusRingTest : public ::testing::TestWithParam<std::tuple<ControlCase, ColorScheme>>
{
};

// For each control and colour scheme, checks that keyboard focus draws a ring around the control
// and that focus by mouse draws nothing.
TEST_P(FocusRingTest, KeyboardFocusShowsAroundTheControlAndAClickDoesNot)
{
    const auto &[control, scheme] = GetParam();
    FocusRing::install();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *widget = control.make();
    column->addWidget(widget);
    const ViewEnvironment environment{scheme, false, 1.0, true};
    applyEnvironment(&window, environment);
    // As windows colour their ground and text.
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, ThemeColor::groundWindow().resolve(environment));
    colours.setColor(QPalette::WindowText, ThemeColor::ink().resolve(environment));
    window.setPalette(colours);
    activate(window);

    // Measures keyboard focus here; the later call passes MouseFocusReason so the two results can
    // be compared.
    const FocusChange keyboard = measureFocus(*widget);
    EXPECT_TRUE(keyboard.isVisible())
        << keyboard.strongPixels << " of " << keyboard.perimeter << " pixels";
    // Around the control, off its text.
    EXPECT_EQ(keyboard.strongOnControl, 0);
    // A focus ring has been placed in the window for keyboard focus.
    EXPECT_FALSE(FocusRing::placeIn(window).isEmpty());

    EXPECT_EQ(measureFocus(*widget, Qt::MouseFocusReason).strongPixels, 0);
    // After focus by mouse, no ring is placed in the window.
    EXPECT_TRUE(FocusRing::placeIn(window).isEmpty());
}

StyledButton *rowButton()
{
    // The row button is built with an empty title, and its visible label comes from the StyledText
    // content.
    auto *row = new StyledButton(std::make_unique<RowButtonStyle>(), {});
    row->setContent(new StyledText("Documents", TLText::body));
    return row;
}

// Eight controls in two schemes give sixteen cases, named by control and scheme, for example
// "PrimaryDark" or "StockPickerLight".
INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRingTest,
    ::testing::Combine(
        ::testing::Values(
            ControlCase{"Primary",
                        [] {
                            return new StyledButton(std::make_unique<PrimaryActionStyle>(),
                                                    "Done");
                        }},
            ControlCase{"Secondary",
                        [] {
                            return new StyledButton(std::make_unique<SecondaryActionStyle>(),
                                                    "Export…");
                        }},
            ControlCase{"Link",
                        [] {
                            return new StyledButton(std::make_unique<LinkActionStyle>(),
                                                    "View changes");
                        }},
            ControlCase{"Row", [] { return rowButton(); }},
            ControlCase{"Segment", [] { return new UnderlineSegment("30 days"); }},
            ControlCase{"StockButton", [] { return new QPushButton("Cancel"); }},
            ControlCase{"StockCheckBox", [] { return new QCheckBox("Check at login"); }},
            ControlCase{"StockPicker",
                        [] {
                            auto *picker = new QComboBox;
                            picker->addItems({"Every hour", "Every day"});
                            return picker;
                        }}),
        ::testing::Values(ColorScheme::dark, ColorScheme::light)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == ColorScheme::dark ? "Dark" : "Light");
    });

TEST(ChoiceButtons, AScreenReadersPressChoosesAsAClickDoes)
{
    // Segments are keyed by their day counts, and those keys are what selectionChosen reports.
    UnderlineSegments segments({{7, "7 days"}, {30, "30 days"}, {90, "90 days"}}, "Time range");
    segments.setEnvironment({ColorScheme::dark, false, 1.0, true});
    // 30 is chosen first, so the 7-day segment starts unchecked and its first action has something
    // to change.
    segments.setSelection(30);
    segments.show();
    QSignalSpy chosen(&segments, &UnderlineSegments::selectionChosen);
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(&segments);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Time range");

    QAccessibleInterface *week = QAccessible::queryAccessibleInterface(segments.segments()[0]);
    EXPECT_EQ(week->role(), QAccessible::RadioButton);
    EXPECT_EQ(week->text(QAccessible::Name), "7 days");
    EXPECT_TRUE(week->state().checkable);
    EXPECT_FALSE(week->state().checked);
    // Toggle, as Orca offers it, is a click too: it chooses and never unchecks by itself.
    for (const QString &action : {QAccessibleActionInterface::toggleAction(),
                                  QAccessibleActionInterface::pressAction()}) {
        week->actionInterface()->doAction(action);
        // Waits in case the signal arrives after doAction returns.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.size() > 0; }));
        // takeFirst empties the spy, so the next pass waits for a new emission and does not count
        // the old one.
        EXPECT_EQ(chosen.takeFirst().at(0), QVariant(7));
        EXPECT_TRUE(week->state().checked);
        // Choosing 7 unchecks the 30-day segment, so only one segment is checked at a time.
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(segments.segments()[1])
                         ->state()
                         .checked);
    }
}

TEST(ChoiceButtons, ATooltipRepeatingTheNameIsNotReadTwice)
{
    StyledButton button(std::make_unique<SecondaryActionStyle>(), "Next month");
    button.setToolTip("Next month");
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(read->role(), QAccessible::Button);
    EXPECT_EQ(read->text(QAccessible::Name), "Next month");
    // A tooltip that only repeats the name gives an empty description, while a different tooltip
    // is read out as the description.
    EXPECT_EQ(read->text(QAccessible::Description), "");
    button.setToolTip("Shows the next month");
    EXPECT_EQ(read->text(QAccessible::Description), "Shows the next month");
}

// Titles mark their shortcut letter with "&", as Qt's own dialogs title their buttons.
TEST(Buttons, AreReadByTheirTitlesWithoutTheShortcutMarks)
{
    // Installed before any accessible interface is queried, so the names read below come from this
    // installation.
    installOwnAccessibility(); // as the application does at start
    const auto nameOf = [](QAbstractButton *button) {
        return QAccessible::queryAccessibleInterface(button)
            ->text(QAccessible::Name)
            .toStdString();
    };
    QMessageBox question;
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(nameOf(question.button(QMessageBox::Yes)), "Yes");
    EXPECT_EQ(nameOf(question.button(QMessageBox::No)), "No");

    // A doubled "&&" reads as one "&", while a lone "&" at the end has nothing to mark and stays.
    const std::vector<std::pair<QString, std::string>> titles{
        {"&Save", "Save"},
        {"Save && Quit", "Save & Quit"},
        {"&Rock && Ro&ll", "Rock & Roll"},
        {"Ends in &", "Ends in &"},
    };
    for (const auto &[title, read] : titles) {
        QPushButton button(title);
        EXPECT_EQ(nameOf(&button), read) << title.toStdString();
    }
}

TEST(Pickers, AreReadByTheirNameWithTheChosenItemAsValue)
{
    installOwnAccessibility(); // as the application does at start
    QComboBox sort;
    sort.addItems({"Largest change", "Most recent", "Name"});
    sort.setAccessibleName("Sort");
    sort.setCurrentIndex(1);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&sort);
    EXPECT_EQ(read->role(), QAccessible::ComboBox);
    EXPECT_EQ(read->text(QAccessible::Name), "Sort");
    EXPECT_EQ(read->text(QAccessible::Value), "Most recent");
}

// Names of the stops Tab visits from the first, once round the window.
QStringList tabRound(QWidget &window, Qt::Key key)
{
    // Starts from whatever has focus and records each stop's accessible name before pressing the
    // key again.
    QStringList names;
    QWidget *first = QApplication::focusWidget();
    do {
        names << QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), key);
    } while (QApplication::focusWidget() != first && names.size() < 50);
    Q_UNUSED(window);
    return names;
}

QPushButton *namedButton(const QString &name)
{
    // Tab stops are compared by accessible name, so each button is named after its title.
    auto *button = new QPushButton(name);
    button->setAccessibleName(name);
    return button;
}

TEST(ReadingOrder, TabFollowsTheLayoutsNotTheOrderOfMaking)
{
    // Installed before the window is built, so its keys drive Tab in this window.
    ReadingOrderKeys::install();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *scroller = new QScrollArea;
    followFocusWithin(*scroller);
    auto *rows = new QWidget;
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->addWidget(namedButton("First row"));
    scroller->setWidget(rows);
    scroller->setWidgetResizable(true);
    column->addWidget(namedButton("Header"));
    column->addWidget(scroller);
    column->addWidget(namedButton("Footer"));
    // Rows made after the footer, as a rebuild after a change of day makes them.
    rowColumn->insertWidget(0, namedButton("New first row"));
    rowColumn->addWidget(namedButton("New last row"));
    auto *hidden = namedButton("Hidden");
    rowColumn->addWidget(hidden);
    // A hidden button is not a Tab stop and must not appear in the list.
    hidden->hide();
    activate(window);

    const QStringList expected{"Header", "New first row", "First row", "New last row", "Footer"};
    QStringList stops;
    for (QWidget *stop : tabStopsInReadingOrder(window))
        stops << stop->accessibleName();
    EXPECT_EQ(stops, expected);

    // Tab starts from the first stop, which is the same widget tabRound uses to know when it has
    // gone round once.
    tabStopsInReadingOrder(window).front()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabRound(window, Qt::Key_Tab), expected);
    // Backtab from Header records Header, Footer, New last row, First row, New first row. Rotating
    // left by one and then reversing gives the expected forward order.
    QStringList backwards = tabRound(window, Qt::Key_Backtab);
    std::rotate(backwards.begin(), backwards.begin() + 1, backwards.end());
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
}

struct RebuildCase
{
    const char *name;
    // The key the person presses while the control is away, if any.
    std::optional<Qt::Key> keyMeanwhile;
    bool focusReturns;
};

class FocusKeeperTest : public ::testing::TestWithParam<RebuildCase>
{
};

// Checks that a control dropped and rebuilt gets focus back, unless a key pressed in the meantime
// showed the person had moved on.
TEST_P(FocusKeeperTest, ARebuiltControlGetsTheFocusBackUnlessThePersonMovedOn)
{
    FocusKeeper::install();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(namedButton("Header"));
    QPushButton *reload = namedButton("Reload");
    reload->setObjectName("reload");
    column->addWidget(reload);
    column->addWidget(namedButton("Footer"));
    activate(window);
    reload->setFocus(Qt::TabFocusReason);

    // Rebuilt as a page rebuilds its rows: the old one hidden and dropped, a new one later.
    reload->hide();
    reload->deleteLater();
    // Deletes the button now and not at the next event loop, so focus leaves it before the rest of
    // the test runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Focus must have moved to some other control, since the key below is sent to it.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    if (GetParam().keyMeanwhile)
        QTest::keyClick(QApplication::focusWidget(), *GetParam().keyMeanwhile);
    QPushButton *replacement = namedButton("Reload");
    // The replacement has the same object name and accessible name as the old button.
    replacement->setObjectName("reload");
    // Index 1 is where the old button stood, between Header and Footer.
    column->insertWidget(1, replacement);
    // Gives FocusKeeper the chance to act on the new control before focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(replacement->hasFocus(), GetParam().focusReturns);
}

// A plain key such as Down keeps focus where the person put it. Control pressed alone still lets
// focus return, as does pressing nothing.
INSTANTIATE_TEST_SUITE_P(Rebuilds, FocusKeeperTest,
                         ::testing::Values(RebuildCase{"Untouched", {}, true},
                                           RebuildCase{"KeyPressedMeanwhile", Qt::Key_Down,
                                                       false},
                                           // The start of a shortcut, as Ctrl+. stops a check.
                                           RebuildCase{"ModifierPressedMeanwhile",
                                                       Qt::Key_Control, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
