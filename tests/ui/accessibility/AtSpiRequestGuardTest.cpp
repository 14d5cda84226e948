// What the program answers assistive technology itself, in front of Qt's own answers: text
// around an offset, requests about cells, offsets and windows that aren't there, and requests
// without their arguments.
#include "ui/accessibility/AtSpiRequestGuard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDBusMessage>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

using namespace tallyro::ui;

namespace {

// Stands for Qt's own answers, which only run on a desktop's accessibility bus: it declares
// the members the guard looks at, as Qt's introspection does, and notes what reaches it.
class QtAnswers final : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override
    {
        return QStringLiteral(R"(
  <interface name="org.a11y.atspi.Text">
    <method name="GetTextAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/>
      <arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/>
    </method>
    <method name="GetTextBeforeOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/></method>
    <method name="GetTextAfterOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/></method>
    <method name="GetCharacterAtOffset"><arg direction="in" type="i"/></method>
    <method name="GetRangeExtents"><arg direction="in" type="i"/><arg direction="in" type="i"/>
      <arg direction="in" type="u"/></method>
    <method name="GetOffsetAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/>
      <arg direction="in" type="u"/></method>
    <method name="GetText"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
  </interface>
  <interface name="org.a11y.atspi.EditableText">
    <method name="InsertText"><arg direction="in" type="i"/><arg direction="in" type="s"/>
      <arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  </interface>
  <interface name="org.a11y.atspi.Table">
    <method name="GetRowExtentAt"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetColumnExtentAt"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="IsSelected"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetRowColumnExtentsAtIndex"><arg direction="in" type="i"/></method>
  </interface>)");
    }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        reached << message.member();
        return true;
    }

    QStringList reached;
};

class AtSpiRequestGuardTest : public testing::Test
{
protected:
    QString pathOf(QWidget &widget)
    {
        const QAccessible::Id id =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget));
        return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(id);
    }

    // The reply the guard gives itself to `member` of `interfaceName` on `widget`, or none.
    std::optional<QDBusMessage> ask(QWidget &widget, const QString &interfaceName,
                                    const QString &member, const QVariantList &arguments)
    {
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), pathOf(widget), interfaceName, member);
        request.setArguments(arguments);
        return guard->ownReply(request);
    }

    std::optional<QDBusMessage> askText(QWidget &widget, const QString &member,
                                        const QVariantList &arguments)
    {
        return ask(widget, QStringLiteral("org.a11y.atspi.Text"), member, arguments);
    }

    QtAnswers *qtAnswers = new QtAnswers;
    // Goes with Qt's answers, as on the bus.
    AtSpiRequestGuard *guard = new AtSpiRequestGuard(qtAnswers);

    void TearDown() override { delete qtAnswers; }
};

// The bus's boundary kinds: a character, a word from its start or to its end, and so on.
constexpr uint character = 0;
constexpr uint wordStart = 1;
constexpr uint lineEnd = 6;

} // namespace

// Every text field the program shows, at every offset from its start to its end, by every
// boundary kind: the answer names a piece of the text that lies where it says.
TEST_F(AtSpiRequestGuardTest, TextAroundEveryOffsetOfEveryFieldIsAnsweredAsItLies)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QList<QWidget *> fields;
    for (const QString &text : {QStringLiteral("music files"), QStringLiteral("/music"),
                                QStringLiteral("~/Music"), QString()}) {
        auto *field = new QLineEdit(text);
        layout->addWidget(field);
        fields << field;
    }
    auto *date = new QDateEdit(QDate(2026, 12, 17));
    layout->addWidget(date);
    auto *editablePicker = new QComboBox;
    editablePicker->setEditable(true);
    editablePicker->setEditText(QStringLiteral("~/Music"));
    layout->addWidget(editablePicker);
    fields << date << editablePicker->lineEdit();

    for (QWidget *field : fields) {
        QAccessibleTextInterface *text =
            QAccessible::queryAccessibleInterface(field)->textInterface();
        ASSERT_NE(text, nullptr);
        const QString whole = text->text(0, text->characterCount());
        SCOPED_TRACE(whole.toStdString());
        for (int offset = 0; offset <= whole.size(); ++offset) {
            for (uint kind = character; kind <= lineEnd; ++kind) {
                for (const char *member :
                     {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
                    const auto reply = askText(*field, QLatin1String(member), {offset, kind});
                    ASSERT_TRUE(reply) << member << " at " << offset << " by " << kind;
                    const QVariantList answer = reply->arguments();
                    ASSERT_EQ(answer.size(), 3);
                    const int start = answer.at(1).toInt();
                    const int end = answer.at(2).toInt();
                    EXPECT_TRUE(0 <= start && start <= end && end <= whole.size());
                    EXPECT_EQ(answer.at(0).toString(), whole.mid(start, end - start));
                }
            }
        }
    }
    EXPECT_TRUE(qtAnswers->reached.isEmpty());
}

// What a screen reader says as the caret moves by word through "music files" and "/music",
// and where the offset isn't in the text.
TEST_F(AtSpiRequestGuardTest, TheWordAtTheCaretIsTheOneAScreenReaderSays)
{
    QLineEdit search(QStringLiteral("music files"));
    QLineEdit path(QStringLiteral("/music"));
    const struct {
        QLineEdit &field;
        int offset;
        QVariantList expected;
    } cases[] = {
        {search, 11, {"files", 6, 11}}, {search, 6, {"files", 6, 11}},
        {search, 0, {"music ", 0, 6}},  {path, 0, {"/", 0, 1}},
        {path, 1, {"music", 1, 6}},     {search, 12, {"", -1, -1}},
        {search, -5, {"", -1, -1}},     {search, -1, {"files", 6, 11}},
    };
    for (const auto &c : cases) {
        const auto reply = askText(c.field, QStringLiteral("GetTextAtOffset"), {c.offset, wordStart});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->arguments(), c.expected) << c.offset;
    }
    const auto character = askText(search, QStringLiteral("GetCharacterAtOffset"), {6});
    ASSERT_TRUE(character);
    EXPECT_EQ(character->arguments(), QVariantList{int('f')});
}

// A range's extents stop at the text's end however far past it the range is asked; the offset
// at a point of a window that never showed is answered too.
TEST_F(AtSpiRequestGuardTest, RangesAndPointsPastTheTextOrItsWindowAreAnswered)
{
    QLineEdit field(QStringLiteral("music files"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    constexpr uint screen = 0;
    constexpr uint window = 1;
    const auto whole = askText(field, QStringLiteral("GetRangeExtents"), {0, 11, screen});
    const auto farPast = askText(field, QStringLiteral("GetRangeExtents"), {0, INT_MAX, screen});
    ASSERT_TRUE(whole && farPast);
    EXPECT_EQ(farPast->arguments(), whole->arguments());
    EXPECT_GT(whole->arguments().at(2).toInt(), 0);
    const auto none = askText(field, QStringLiteral("GetRangeExtents"), {INT_MAX, 3, window});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->arguments(), (QVariantList{-1, -1, 0, 0}));

    QDialog hidden;
    auto *hiddenField = new QLineEdit(QStringLiteral("~/x"), &hidden);
    const auto offset = askText(*hiddenField, QStringLiteral("GetOffsetAtPoint"), {5, 5, window});
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->arguments().size(), 1);
    EXPECT_TRUE(qtAnswers->reached.isEmpty());
}

// A list of five rows asked about rows and cells it hasn't: empty answers, never Qt's reading
// of a cell that isn't there. Rows that are there are left to Qt.
TEST_F(AtSpiRequestGuardTest, RequestsAboutCellsThatAreNotThereGetEmptyAnswers)
{
    QStandardItemModel model;
    for (const char *name : {"Desktop", "Documents", "Music", "Pictures", "Videos"})
        model.appendRow(new QStandardItem(QLatin1String(name)));
    QListView list;
    list.setModel(&model);
    QTreeView tree;
    tree.setModel(&model);
    // A tree tells its rows once it has laid them out to show them.
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const QString table = QStringLiteral("org.a11y.atspi.Table");
    const QVariantList noCell{false, -1, -1, -1, -1, false};
    for (QWidget *view : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&tree)}) {
        const struct {
            const char *member;
            QVariantList arguments;
            QVariantList expected;
        } cases[] = {
            {"GetRowExtentAt", {-1, 0}, {0}},
            {"GetColumnExtentAt", {-1, 0}, {0}},
            {"GetRowExtentAt", {5, 0}, {0}},
            {"GetColumnExtentAt", {0, 1}, {0}},
            {"IsSelected", {5, 0}, {false}},
            {"GetRowColumnExtentsAtIndex", {5}, noCell},
            {"GetRowColumnExtentsAtIndex", {-1}, noCell},
        };
        for (const auto &c : cases) {
            const auto reply = ask(*view, table, QLatin1String(c.member), c.arguments);
            ASSERT_TRUE(reply) << c.member;
            EXPECT_EQ(reply->arguments(), c.expected) << c.member;
        }
        EXPECT_TRUE(qtAnswers->reached.isEmpty());
        EXPECT_FALSE(ask(*view, table, QStringLiteral("GetRowExtentAt"), {4, 0}));
        EXPECT_FALSE(ask(*view, table, QStringLiteral("GetRowColumnExtentsAtIndex"), {0}));
    }
}

// A request without the arguments its member declares is refused: Qt would read past them.
// So is an insertion past the text, which Qt would fill up to there.
TEST_F(AtSpiRequestGuardTest, RequestsWithoutTheirArgumentsOrPastTheTextAreRefused)
{
    QLineEdit field(QStringLiteral("music"));
    const struct {
        const char *interfaceName;
        const char *member;
        QVariantList arguments;
    } refused[] = {
        {"org.a11y.atspi.Text", "GetTextAtOffset", {3}},
        {"org.a11y.atspi.Text", "GetRangeExtents", {}},
        {"org.freedesktop.DBus.Properties", "GetAll", {"org.a11y.atspi.Accessible"}},
        {"org.freedesktop.DBus.Properties", "Get", {"org.a11y.atspi.Text"}},
    };
    for (const auto &r : refused) {
        const auto reply = ask(field, QLatin1String(r.interfaceName), QLatin1String(r.member),
                               r.arguments);
        ASSERT_TRUE(reply) << r.member;
        EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage) << r.member;
    }

    const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
    for (const QVariantList &pastTheText :
         {QVariantList{INT_MAX, "x", 1}, QVariantList{-1, "x", 1}, QVariantList{0, "x", INT_MAX}}) {
        const auto reply = ask(field, editable, QStringLiteral("InsertText"), pastTheText);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->arguments(), QVariantList{false});
    }
    EXPECT_EQ(field.text(), QStringLiteral("music"));
    EXPECT_TRUE(qtAnswers->reached.isEmpty());

    EXPECT_FALSE(ask(field, editable, QStringLiteral("InsertText"), {5, "al", 2}));
    EXPECT_FALSE(askText(field, QStringLiteral("GetText"), {0, -1}));
}
