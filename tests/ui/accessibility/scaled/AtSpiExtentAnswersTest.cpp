// Where assistive technology is told things lie, and what it finds at a point, on a desktop
// that Qt scales: in the desktop's pixels, on a screen at a scale of 2 and one at 3.
#include "ui/accessibility/AtSpiExtentAnswers.h"
#include "ui/accessibility/AtSpiObjectReference.h"
#include "ui/accessibility/AtSpiTextAnswers.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace tallyro::ui;

namespace {

constexpr uint screen = 0;
constexpr uint window = 1;
constexpr uint parent = 2;

// A window of 300 × 120 at `windowAt` in Qt's pixels on `screenName`, and where the desktop has
// it and the field in it.
struct Placement {
    const char *screenName;
    QPoint windowAt;
    int scale;
    QRect windowOnDesktop;
    QRect fieldOnDesktop;
};

void PrintTo(const Placement &placement, std::ostream *out)
{
    *out << "the " << placement.screenName << " screen";
}

const Placement placements[] = {
    {"left", {100, 40}, 2, {200, 80, 600, 240}, {230, 140, 200, 60}},
    // Qt's pixels start again at the right screen's corner, 2560 of the desktop's.
    {"right", {2600, 100}, 3, {2680, 300, 900, 360}, {2725, 390, 300, 90}},
};

// A field and a button side by side in a box, in a window that Qt calls no window or dialog,
// as the program's main window; the field runs up to the button.
class ScaledWindow
{
public:
    explicit ScaledWindow(const Placement &placement)
    {
        topLevel.setGeometry(QRect(placement.windowAt, QSize(300, 120)));
        box->setGeometry(10, 20, 280, 80);
        field->setGeometry(5, 10, 100, 30);
        button->setGeometry(105, 10, 80, 30);
        topLevel.show();
    }

    QWidget topLevel;
    QFrame *box = new QFrame(&topLevel);
    QLineEdit *field = new QLineEdit(QStringLiteral("music files"), box);
    QPushButton *button = new QPushButton(QStringLiteral("Choose"), box);
};

QAccessibleInterface &accessibleOf(QWidget &widget)
{
    return *QAccessible::queryAccessibleInterface(&widget);
}

QString pathOf(QWidget &widget)
{
    return QStringLiteral("/org/a11y/atspi/accessible/%1")
        .arg(QAccessible::uniqueId(&accessibleOf(widget)));
}

// The answer the program gives, by the text answers or the extents', as the guard asks them.
QVariantList ask(QWidget &widget, const char *interfaceName, const char *member,
                 const QVariantList &arguments)
{
    const AtSpiRequest request{accessibleOf(widget), QLatin1String(interfaceName),
                               QLatin1String(member), arguments};
    AtSpiAnswer answer = answerTextRequest(request);
    if (!answer)
        answer = answerExtentRequest(request);
    EXPECT_TRUE(answer) << member;
    return answer.value_or(QVariantList());
}

QRect extentsOf(QWidget &widget, uint coordinates)
{
    return ask(widget, "org.a11y.atspi.Component", "GetExtents", {coordinates}).at(0).toRect();
}

QRect rectOf(const QVariantList &answer)
{
    return {answer.at(0).toInt(), answer.at(1).toInt(), answer.at(2).toInt(),
            answer.at(3).toInt()};
}

QRect characterExtents(QWidget &field, int offset, uint coordinates)
{
    return rectOf(ask(field, "org.a11y.atspi.Text", "GetCharacterExtents", {offset, coordinates}));
}

QString objectAt(QWidget &widget, QPoint point, uint coordinates)
{
    const QVariantList answer = ask(widget, "org.a11y.atspi.Component", "GetAccessibleAtPoint",
                                    {point.x(), point.y(), coordinates});
    return qvariant_cast<AtSpiObjectReference>(answer.at(0)).path.path();
}

bool contains(QWidget &widget, QPoint point, uint coordinates)
{
    return ask(widget, "org.a11y.atspi.Component", "Contains",
               {point.x(), point.y(), coordinates})
        .at(0)
        .toBool();
}

class AtSpiExtentAnswersTest : public testing::TestWithParam<Placement>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.topLevel));
        ASSERT_EQ(shown.topLevel.windowHandle()->screen()->name(),
                  QLatin1String(GetParam().screenName))
            << "Run as ctest runs it, on the screens of TwoScreens.json";
    }

    ScaledWindow shown{GetParam()};
};

} // namespace

// The window and the field in it, on the screen and from the window and the field's box, as the
// desktop has them; a window's parent coordinates are the screen's.
TEST_P(AtSpiExtentAnswersTest, ExtentsAreTheDesktopsPixels)
{
    const Placement &placement = GetParam();
    const QPoint windowCorner = placement.windowOnDesktop.topLeft();
    const QRect field = placement.fieldOnDesktop;
    EXPECT_EQ(extentsOf(shown.topLevel, screen), placement.windowOnDesktop);
    EXPECT_EQ(extentsOf(shown.topLevel, parent), placement.windowOnDesktop);
    EXPECT_EQ(extentsOf(*shown.field, screen), field);
    EXPECT_EQ(extentsOf(*shown.field, window), field.translated(-windowCorner));
    EXPECT_EQ(extentsOf(*shown.field, parent),
              QRect(QPoint(5, 10) * placement.scale, field.size()));

    const QVariantList position =
        ask(*shown.field, "org.a11y.atspi.Component", "GetPosition", {window});
    const QPoint fromCorner = field.topLeft() - windowCorner;
    EXPECT_EQ(position, (QVariantList{fromCorner.x(), fromCorner.y()}));
    const QVariantList size = ask(*shown.field, "org.a11y.atspi.Component", "GetSize", {});
    EXPECT_EQ(size, (QVariantList{field.width(), field.height()}));
}

// Each character lies inside the field where the desktop has it, the range of them all is
// where they lie, and in window coordinates they lie from the window's corner.
TEST_P(AtSpiExtentAnswersTest, CharactersLieInTheFieldAsTheDesktopHasIt)
{
    const QPoint windowCorner = GetParam().windowOnDesktop.topLeft();
    const int length = static_cast<int>(shown.field->text().size());
    QRect characters;
    for (int offset = 0; offset < length; ++offset) {
        const QRect character = characterExtents(*shown.field, offset, screen);
        EXPECT_TRUE(GetParam().fieldOnDesktop.contains(character)) << offset;
        EXPECT_EQ(characterExtents(*shown.field, offset, window),
                  character.translated(-windowCorner));
        characters |= character;
    }
    const QVariantList range =
        ask(*shown.field, "org.a11y.atspi.Text", "GetRangeExtents", {0, length, screen});
    EXPECT_EQ(rectOf(range), characters);
    const QVariantList inWindow =
        ask(*shown.field, "org.a11y.atspi.Text", "GetRangeExtents", {0, length, window});
    EXPECT_EQ(rectOf(inWindow), characters.translated(-windowCorner));
}

// At the desktop's middle of each character, the offset Qt finds at its own middle of it; at
// the field's middle, the field, found from the window, on the screen and in the window; at the
// field's last column of pixels still the field, at the next the button. Qt's own pixels of the
// field's middle are elsewhere.
TEST_P(AtSpiExtentAnswersTest, PointsOfTheDesktopFindWhatLiesThere)
{
    const QPoint windowCorner = GetParam().windowOnDesktop.topLeft();
    QAccessibleTextInterface &text = *accessibleOf(*shown.field).textInterface();
    for (int offset = 0; offset < text.characterCount(); ++offset) {
        const int qtsOffset = text.offsetAtPoint(text.characterRect(offset).center());
        for (const uint coordinates : {screen, window}) {
            const QPoint middle = characterExtents(*shown.field, offset, coordinates).center();
            const QVariantList found = ask(*shown.field, "org.a11y.atspi.Text",
                                           "GetOffsetAtPoint",
                                           {middle.x(), middle.y(), coordinates});
            EXPECT_EQ(found, QVariantList{qtsOffset}) << offset << " in " << coordinates;
        }
    }

    const QRect field = GetParam().fieldOnDesktop;
    const QPoint lastColumn(field.right(), field.center().y());
    const QPoint pastIt = lastColumn + QPoint(1, 0);
    const QString fieldPath = pathOf(*shown.field);
    for (const QPoint point : {field.center(), lastColumn, field.topLeft(), field.bottomRight()}) {
        SCOPED_TRACE(testing::Message() << point.x() << ',' << point.y());
        EXPECT_EQ(objectAt(shown.topLevel, point, screen), fieldPath);
        EXPECT_EQ(objectAt(shown.topLevel, point - windowCorner, window), fieldPath);
        EXPECT_TRUE(contains(*shown.field, point, screen));
        EXPECT_TRUE(contains(*shown.field, point - windowCorner, window));
    }
    EXPECT_EQ(objectAt(shown.topLevel, pastIt, screen), pathOf(*shown.button));
    EXPECT_FALSE(contains(*shown.field, pastIt, screen));

    const QPoint qtsMiddle = accessibleOf(*shown.field).rect().center();
    EXPECT_NE(objectAt(shown.topLevel, qtsMiddle, screen), fieldPath);
    EXPECT_FALSE(contains(*shown.field, qtsMiddle, screen));
}

// Where no child of the object asked lies, the answer names no object, as Qt's does.
TEST_P(AtSpiExtentAnswersTest, APointOutsideFindsNoObject)
{
    const QPoint outside = GetParam().windowOnDesktop.bottomRight() + QPoint(1, 1);
    EXPECT_EQ(objectAt(shown.topLevel, outside, screen), QLatin1String("/org/a11y/atspi/null"));
    EXPECT_EQ(objectAt(*shown.field, GetParam().fieldOnDesktop.center(), screen),
              QLatin1String("/org/a11y/atspi/null"));
}

// A popup is a window of its own, which Qt calls no window either: the window coordinates of
// what it holds start at its corner, not at the window it opened from nor the screen's.
TEST_P(AtSpiExtentAnswersTest, WindowCoordinatesInAPopupStartAtThePopup)
{
    QWidget popup(&shown.topLevel, Qt::Popup);
    popup.setGeometry(QRect(GetParam().windowAt + QPoint(20, 30), QSize(120, 60)));
    auto *choice = new QLineEdit(QStringLiteral("~/Music"), &popup);
    choice->setGeometry(4, 6, 100, 30);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    const int scale = GetParam().scale;
    EXPECT_EQ(extentsOf(*choice, window), QRect(QPoint(4, 6) * scale, QSize(100, 30) * scale));
    EXPECT_EQ(extentsOf(*choice, screen).topLeft(),
              GetParam().windowOnDesktop.topLeft() + QPoint(24, 36) * scale);
}

INSTANTIATE_TEST_SUITE_P(OnEachScreen, AtSpiExtentAnswersTest, testing::ValuesIn(placements),
                         [](const testing::TestParamInfo<Placement> &info) {
                             return std::string(info.param.screenName);
                         });
