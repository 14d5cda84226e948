// What the program answers assistive technology itself, in front of Qt's own answers: text
// around an offset, requests about cells, offsets and windows that aren't there, a text's
// attributes and an interface's properties; and which requests go on to Qt at all.
#include "ui/accessibility/AtSpiRequestGuard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>
#include <utility>

using namespace tallyro::ui;

namespace {

// Stands for Qt's own answers, which only run on a desktop's accessibility bus: it declares
// the members the guard looks at, as Qt's introspection does, and notes what reaches it.
class QtAnswers final : public QDBusVirtualObject
{
public:
    // Returns the same XML whatever the path asked. The tests' expectations follow it: Text
    // declares only CharacterCount and CaretOffset as properties, which is exactly what GetAll
    // returns below, and Value's MaximumValue is read-only, so setting it is refused.
    QString introspect(const QString &) const override
    {
        return QStringLiteral(R"xml(
  <interface name="org.a11y.atspi.Accessible">
    <property access="read" type="s" name="Name"/>
    <property access="read" type="s" name="Description"/>
    <property access="read" type="(so)" name="Parent"/>
    <property access="read" type="i" name="ChildCount"/>
    <method name="GetChildAtIndex"><arg direction="in" type="i"/><arg direction="out" type="(so)"/>
    </method>
    <method name="GetRole"><arg direction="out" type="u"/></method>
  </interface>
  <interface name="org.a11y.atspi.Component">
    <method name="GetAccessibleAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/>
      <arg direction="in" type="u"/><arg direction="out" type="(so)"/></method>
  </interface>
  <interface name="org.a11y.atspi.Application">
    <property access="read" type="s" name="ToolkitName"/>
    <property access="read" type="s" name="Version"/>
    <property access="readwrite" type="i" name="Id"/>
  </interface>
  <interface name="org.a11y.atspi.Text">
    <property access="read" type="i" name="CharacterCount"/>
    <property access="read" type="i" name="CaretOffset"/>
    <method name="GetTextAtOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/>
      <arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/>
    </method>
    <method name="GetTextBeforeOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/></method>
    <method name="GetTextAfterOffset"><arg direction="in" type="i"/><arg direction="in" type="u"/></method>
    <method name="GetCharacterAtOffset"><arg direction="in" type="i"/></method>
    <method name="GetRangeExtents"><arg direction="in" type="i"/><arg direction="in" type="i"/>
      <arg direction="out" type="i"/><arg direction="in" type="u"/></method>
    <method name="GetOffsetAtPoint"><arg direction="in" type="i"/><arg direction="in" type="i"/>
      <arg direction="in" type="u"/></method>
    <method name="GetText"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetAttributeValue"><arg direction="in" type="i"/><arg direction="in" type="s"/>
      <arg direction="out" type="s"/></method>
    <method name="GetAttributes"><arg direction="in" type="i"/><arg direction="out" type="a{ss}"/>
      <arg direction="out" type="i"/><arg direction="out" type="i"/></method>
    <method name="GetAttributeRun"><arg direction="in" type="i"/><arg direction="in" type="b"/>
      <arg direction="out" type="a{ss}"/><arg direction="out" type="i"/><arg direction="out" type="i"/>
    </method>
  </interface>
  <interface name="org.a11y.atspi.EditableText">
    <method name="SetTextContents"><arg direction="in" type="s"/><arg direction="out" type="b"/>
    </method>
    <method name="InsertText"><arg direction="in" type="i"/><arg direction="in" type="s"/>
      <arg direction="in" type="i"/><arg direction="out" type="b"/></method>
    <method name="PasteText"><arg direction="in" type="i"/><arg direction="out" type="b"/></method>
  </interface>
  <interface name="org.a11y.atspi.Table">
    <property access="read" type="i" name="NRows"/>
    <method name="GetAccessibleAt"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetRowExtentAt"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetColumnExtentAt"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetRowHeader"><arg direction="in" type="i"/></method>
    <method name="GetSelectedRows"><arg direction="out" type="ai"/></method>
    <method name="IsSelected"><arg direction="in" type="i"/><arg direction="in" type="i"/></method>
    <method name="GetRowColumnExtentsAtIndex"><arg direction="in" type="i"/></method>
  </interface>
  <interface name="org.a11y.atspi.Value">
    <property access="read" type="d" name="MaximumValue"/>
    <property access="readwrite" type="d" name="CurrentValue"/>
    <method name="SetCurrentValue"><arg direction="in" type="d"/></method>
  </interface>)xml");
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
        // Qt's unique id for the widget's accessible interface is the number at the end of the
        // object's bus path.
        const QAccessible::Id id =
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&widget));
        return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(id);
    }

    // The reply the guard gives itself to `member` of `interfaceName` on the object at `path`,
    // or none.
    std::optional<QDBusMessage> askAt(const QString &path, const QString &interfaceName,
                                      const QString &member, const QVariantList &arguments)
    {
        // No bus is involved: the message is built locally and handed straight to ownReply, whose
        // empty optional means the request would go on to Qt.
        QDBusMessage request = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), path, interfaceName, member);
        request.setArguments(arguments);
        return guard->ownReply(request);
    }

    std::optional<QDBusMessage> ask(QWidget &widget, const QString &interfaceName,
                                    const QString &member, const QVariantList &arguments)
    {
        return askAt(pathOf(widget), interfaceName, member, arguments);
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
// With character at 0 and lineEnd at 6, the loops from character to lineEnd cover all seven
// boundary kinds.
constexpr uint wordStart = 1;
constexpr uint lineEnd = 6;

} // namespace

// Every text field the program shows, at every offset from its start to its end, by every
// boundary kind: the answer names a piece of the text that lies where it says.
TEST_F(AtSpiRequestGuardTest, TextAroundEveryOffsetOfEveryFieldIsAnsweredAsItLies)
{
    // The fields share one dialog that is never shown, so these answers are checked without any
    // field being on screen.
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    QList<QWidget *> fields;
    // The empty QString gives a field with no characters, where offset 0 is the only one asked.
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
    // The combo box is asked through its inner line edit, which holds the edit text.
    fields << date << editablePicker->lineEdit();

    for (QWidget *field : fields) {
        QAccessibleTextInterface *text =
            QAccessible::queryAccessibleInterface(field)->textInterface();
        ASSERT_NE(text, nullptr);
        // The expected text comes from Qt's own text interface, so each answer is compared with
        // what Qt reports the field holds.
        const QString whole = text->text(0, text->characterCount());
        SCOPED_TRACE(whole.toStdString());
        // Offsets run up to and including the length, the position just past the last character.
        for (int offset = 0; offset <= whole.size(); ++offset) {
            for (uint kind = character; kind <= lineEnd; ++kind) {
                for (const char *member :
                     {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
                    // Each offset, boundary kind and member is asked, for 3 × 7 × (length + 1)
                    // requests per field.
                    const auto reply = askText(*field, QLatin1String(member), {offset, kind});
                    ASSERT_TRUE(reply) << member << " at " << offset << " by " << kind;
                    const QVariantList answer = reply->arguments();
                    // A reply carries the text followed by its start and end offsets.
                    ASSERT_EQ(answer.size(), 3);
                    const int start = answer.at(1).toInt();
                    const int end = answer.at(2).toInt();
                    EXPECT_TRUE(0 <= start && start <= end && end <= whole.size());
                    // The text must equal the slice from start to end of the whole, so an answer
                    // that names the wrong place fails here.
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
    // Traced: in "music files", offset 6 is the 'f', so the word is "files" at 6..11; offset 11 is
    // the end and is still given the last word; 12 and -5 lie outside and give empty text at
    // -1..-1, while -1 is answered like the end, 6..11.
    for (const auto &c : cases) {
        const auto reply = askText(c.field, QStringLiteral("GetTextAtOffset"), {c.offset, wordStart});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->arguments(), c.expected) << c.offset;
    }
    // The character comes back as its code in an int: 'f' at offset 6.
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
    // Waits until the field is on screen, so extents have real sizes; the width check below needs
    // a positive value.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    constexpr uint screen = 0;
    constexpr uint window = 1;
    const auto whole = askText(field, QStringLiteral("GetRangeExtents"), {0, 11, screen});
    // An end of INT_MAX must stop at the text's end, giving exactly the extents of 0..11.
    const auto farPast = askText(field, QStringLiteral("GetRangeExtents"), {0, INT_MAX, screen});
    ASSERT_TRUE(whole && farPast);
    EXPECT_EQ(farPast->arguments(), whole->arguments());
    EXPECT_GT(whole->arguments().at(2).toInt(), 0);
    // A start of INT_MAX lies past the text, so the answer is -1, -1 with zero width and height.
    const auto none = askText(field, QStringLiteral("GetRangeExtents"), {INT_MAX, 3, window});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->arguments(), (QVariantList{-1, -1, 0, 0}));

    // This dialog is never shown, so its field has no window geometry, yet the offset at a point
    // is still answered with one value.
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
    // The answer for a cell index that isn't there: false, four -1 values, then false.
    const QVariantList noCell{false, -1, -1, -1, -1, false};
    // A list and a tree over the same five-row model get the same questions.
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
        // Row 5 is one past rows 0..4, row -1 is before them, and column 1 is past the single
        // column, so every case asks outside the model.
        for (const auto &c : cases) {
            const auto reply = ask(*view, table, QLatin1String(c.member), c.arguments);
            ASSERT_TRUE(reply) << c.member;
            EXPECT_EQ(reply->arguments(), c.expected) << c.member;
        }
        EXPECT_TRUE(qtAnswers->reached.isEmpty());
        // Row 4 and index 0 are inside the model, so these go on to Qt and the guard gives no
        // reply of its own.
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
        {"org.freedesktop.DBus.Properties", "Get", {"org.a11y.atspi.Text"}},
    };
    // GetTextAtOffset declares two in-arguments and GetRangeExtents three, per the introspection
    // above, and Properties.Get takes an interface and a property name; each case sends fewer and
    // gets an error reply.
    for (const auto &r : refused) {
        const auto reply = ask(field, QLatin1String(r.interfaceName), QLatin1String(r.member),
                               r.arguments);
        ASSERT_TRUE(reply) << r.member;
        EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage) << r.member;
    }

    const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
    // The field "music" has 5 characters: starts of INT_MAX and -1 lie outside 0..5, and a length
    // of INT_MAX exceeds the one-character text given.
    for (const QVariantList &pastTheText :
         {QVariantList{INT_MAX, "x", 1}, QVariantList{-1, "x", 1}, QVariantList{0, "x", INT_MAX}}) {
        const auto reply = ask(field, editable, QStringLiteral("InsertText"), pastTheText);
        ASSERT_TRUE(reply);
        // These refusals come back as a false reply rather than an error.
        EXPECT_EQ(reply->arguments(), QVariantList{false});
    }
    // The text is unchanged, so none of the refused insertions was applied.
    EXPECT_EQ(field.text(), QStringLiteral("music"));
    EXPECT_TRUE(qtAnswers->reached.isEmpty());

    // Inserting "al" at position 5, the end, with its true length 2, is in range and left to Qt.
    EXPECT_FALSE(ask(field, editable, QStringLiteral("InsertText"), {5, "al", 2}));
    // An end of -1 is not treated as past the text; this request goes on to Qt.
    EXPECT_FALSE(askText(field, QStringLiteral("GetText"), {0, -1}));
}

namespace {

const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

QVariant busVariant(const QVariant &value)
{
    // Property values travel wrapped in a D-Bus variant, as Properties.Set carries them.
    return QVariant::fromValue(QDBusVariant(value));
}

QString pathOfObject(QAccessibleInterface *object)
{
    // The application object lives at the fixed root path; every other object lives at its unique
    // id.
    if (object->role() == QAccessible::Application)
        return QStringLiteral("/org/a11y/atspi/accessible/root");
    return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(object));
}

} // namespace

// Requests a client may send any object, whatever it has: each goes on to Qt only where it
// names a method or property of an interface the object has, with the arguments Qt reads;
// every other is refused. Qt reads past the arguments, or an interface that isn't there, of
// each refused one.
TEST_F(AtSpiRequestGuardTest, OnlyWhatAnObjectHasWithTheArgumentsQtReadsGoesOnToQt)
{
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *search = new QLineEdit(QStringLiteral("music files"));
    auto *button = new QPushButton(QStringLiteral("Export…"));
    auto *date = new QDateEdit(QDate(2026, 12, 17));
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Desktop")));
    auto *list = new QListView;
    list->setModel(&model);
    auto *emptyList = new QListView;
    for (QWidget *widget : {static_cast<QWidget *>(search), static_cast<QWidget *>(button),
                            static_cast<QWidget *>(date), static_cast<QWidget *>(list),
                            static_cast<QWidget *>(emptyList)})
        layout->addWidget(widget);
    // Shown and exposed before the list's children are counted below.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface *listAccessible = QAccessible::queryAccessibleInterface(list);
    ASSERT_EQ(listAccessible->childCount(), 1);
    // The path of the list's single row, which the cases below treat as having no Table interface.
    const QString listItem = pathOfObject(listAccessible->child(0));
    const QString root = pathOfObject(QAccessible::queryAccessibleInterface(qApp));

    const QString text = QStringLiteral("org.a11y.atspi.Text");
    const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
    const QString table = QStringLiteral("org.a11y.atspi.Table");
    const QString value = QStringLiteral("org.a11y.atspi.Value");
    const QString application = QStringLiteral("org.a11y.atspi.Application");
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    const struct {
        QString path;
        QString interfaceName;
        const char *member;
        QVariantList arguments;
        bool goesOnToQt;
    } cases[] = {
        {pathOf(*search), properties, "Get", {text, "BoundedRanges"}, false},
        {pathOf(*search), properties, "Get", {text, "CharacterCount"}, true},
        {pathOf(window), properties, "Get", {"org.a11y.atspi.Component", "AccessibleAtPoint"},
         false},
        {pathOf(*emptyList), properties, "Get", {table, "RowExtentAt"}, false},
        {pathOf(*emptyList), properties, "Get", {table, "NRows"}, true},
        {listItem, properties, "Get", {table, "NRows"}, false},
        {listItem, table, "GetRowHeader", {0}, false},
        {listItem, table, "GetAccessibleAt", {0, 0}, false},
        {listItem, table, "GetSelectedRows", {}, false},
        {pathOf(*list), table, "GetRowHeader", {0}, true},
        {pathOf(*list), table, "GetSelectedRows", {}, true},
        {pathOf(*button), editable, "PasteText", {}, false},
        {pathOf(*button), editable, "PasteText", {0}, false},
        {listItem, editable, "SetTextContents", {}, false},
        {pathOf(*search), editable, "SetTextContents", {}, false},
        {pathOf(*search), editable, "SetTextContents", {"music"}, true},
        {pathOf(*date), value, "SetCurrentValue", {3.0}, false},
        {pathOf(*date), properties, "Set", {value, "CurrentValue", busVariant(3.0)}, true},
        {pathOf(*date), properties, "Set", {value, "CurrentValue", busVariant("3")}, false},
        {pathOf(*date), properties, "Set", {value, "MaximumValue", busVariant(3.0)}, false},
        {root, application, "SetId", {}, false},
        {root, properties, "Set", {application, "Id", busVariant(7)}, true},
        {root, properties, "Get", {application, "Version"}, true},
        {pathOf(*button), properties, "Get", {application, "Version"}, false},
        {pathOf(*button), accessible, "GetInterfaces", {}, true},
        {pathOf(*button), accessible, "GetChildAtIndex", {"0"}, false},
        {pathOf(*button), accessible, "GetChildAtIndex", {0}, true},
        {pathOf(*button), accessible, "GetName", {}, false},
        {pathOf(*button), QString(), "GetRole", {}, false},
        {QStringLiteral("/org/a11y/atspi/accessible/7"), accessible, "GetRole", {}, false},
        {pathOf(*button), QStringLiteral("org.freedesktop.DBus.Introspectable"), "Introspect",
         {}, true},
    };
    // Traced: Get of Text's CharacterCount on the search field names a declared property of an
    // interface the field has, so no reply; Application's Version passes only at the root, not on
    // the button; GetChildAtIndex with the string "0" is refused while the int 0 passes; Set of
    // CurrentValue passes with a double but not with a string; a path naming no object, and an
    // empty interface name, are refused.
    for (const auto &c : cases) {
        const auto reply = askAt(c.path, c.interfaceName, QLatin1String(c.member), c.arguments);
        SCOPED_TRACE(testing::Message() << c.member << " of " << c.interfaceName.toStdString()
                                        << " on " << c.path.toStdString());
        // No reply means the guard would pass the request on; a refusal comes back as an error
        // message.
        if (c.goesOnToQt) {
            EXPECT_FALSE(reply);
        } else {
            ASSERT_TRUE(reply);
            // Every case not passed on must be answered, and answered with an error.
            EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage);
        }
    }
}

// A listing of an interface's properties, as D-Bus asks every object for, is answered from
// the properties the interface declares: the ones of the interfaces the object has, none of
// the bus's own, and none of an interface it hasn't.
TEST_F(AtSpiRequestGuardTest, AllPropertiesOfAnInterfaceAreListed)
{
    QStandardItemModel model;
    for (const char *name : {"Desktop", "Documents", "Music"})
        model.appendRow(new QStandardItem(QLatin1String(name)));
    QListView list;
    list.setModel(&model);
    QLineEdit field(QStringLiteral("music files"));
    field.setAccessibleName(QStringLiteral("Search files or folders"));
    field.setCursorPosition(5);
    QDateEdit date(QDate(2026, 12, 17));

    // A missing reply is marked failed and replaced by an empty message, so the chained lookups
    // below still run.
    const auto all = [this](QWidget &widget, const QString &interfaceName) {
        const auto reply =
            ask(widget, properties, QStringLiteral("GetAll"), {interfaceName});
        EXPECT_TRUE(reply);
        return reply ? *reply : QDBusMessage();
    };
    const QVariantMap named = all(field, QStringLiteral("org.a11y.atspi.Accessible"))
                                  .arguments().value(0).toMap();
    EXPECT_EQ(named.keys(),
              QStringList({"ChildCount", "Description", "Name", "Parent"}));
    EXPECT_EQ(named.value("Name"), "Search files or folders");
    // Parent keeps the (so) struct signature of an object reference, not a plain string.
    EXPECT_STREQ(QDBusMetaType::typeToSignature(named.value("Parent").metaType()), "(so)");
    const QVariantMap text =
        all(field, QStringLiteral("org.a11y.atspi.Text")).arguments().value(0).toMap();
    // With 11 characters and the cursor moved to 5, both Text properties carry the field's current
    // values.
    EXPECT_EQ(text, (QVariantMap{{"CharacterCount", 11}, {"CaretOffset", 5}}));
    const QVariantMap rows =
        all(list, QStringLiteral("org.a11y.atspi.Table")).arguments().value(0).toMap();
    // Three appended rows give NRows 3, Table's only declared property.
    EXPECT_EQ(rows, (QVariantMap{{"NRows", 3}}));
    EXPECT_TRUE(all(date, QStringLiteral("org.a11y.atspi.Value"))
                    .arguments().value(0).toMap().contains("CurrentValue"));
    // The bus's own Introspectable interface lists no properties: one empty map, not an error.
    EXPECT_EQ(all(field, QStringLiteral("org.freedesktop.DBus.Introspectable")).arguments(),
              QVariantList{QVariantMap()});
    // A line edit has no Table interface, so listing Table's properties is an error.
    EXPECT_EQ(all(field, QStringLiteral("org.a11y.atspi.Table")).type(),
              QDBusMessage::ErrorMessage);
    EXPECT_TRUE(qtAnswers->reached.isEmpty());
}

// A line edit's text has one style throughout: at every offset from its start to its end its
// attributes are asked for, the run is the whole text, so a screen reader that reads the line
// run by run reads it all.
TEST_F(AtSpiRequestGuardTest, TheAttributeRunOfAFieldsTextIsTheWholeText)
{
    // Traced: the name has 30 characters, so every offset from 0 to 30 gives the run 0..30, 31
    // lies past it and gives -1..-1, and the empty field gives 0..0.
    const QString fileName = QStringLiteral("Tallyro-example-2026-12-17.csv");
    QLineEdit field(fileName);
    QLineEdit empty;
    const int length = static_cast<int>(fileName.size());
    // An empty QMap of strings to strings, the a{ss} attribute dictionary's type, so each
    // comparison checks type as well as emptiness.
    const QVariant noAttributes = QVariant::fromValue(QMap<QString, QString>());
    const struct {
        QLineEdit &field;
        const char *member;
        QVariantList arguments;
        QVariantList expected;
    } cases[] = {
        {field, "GetAttributeRun", {0, false}, {noAttributes, 0, length}},
        {field, "GetAttributeRun", {12, true}, {noAttributes, 0, length}},
        {field, "GetAttributeRun", {length - 1, false}, {noAttributes, 0, length}},
        {field, "GetAttributeRun", {length, false}, {noAttributes, 0, length}},
        {field, "GetAttributeRun", {length + 1, false}, {noAttributes, -1, -1}},
        {field, "GetAttributes", {0}, {noAttributes, 0, length}},
        {field, "GetAttributeValue", {3, "weight"}, {QString()}},
        {empty, "GetAttributeRun", {0, false}, {noAttributes, 0, 0}},
    };
    for (const auto &c : cases) {
        // Each case is answered by the guard itself; the final check confirms none reached Qt.
        const auto reply = askText(c.field, QLatin1String(c.member), c.arguments);
        ASSERT_TRUE(reply) << c.member;
        EXPECT_EQ(reply->arguments(), c.expected) << c.member << " at " << c.arguments.at(0).toInt();
    }
    EXPECT_TRUE(qtAnswers->reached.isEmpty());
}

// The extents of a range are those of its characters together, however long its line: a long
// field's whole text is answered at once.
TEST_F(AtSpiRequestGuardTest, TheExtentsOfARangeHoldEachOfItsCharacters)
{
    QLineEdit field(QStringLiteral("music files"));
    // A text of 32767 characters, the length setMaxLength allows here.
    QLineEdit longField(QString(32767, u'x'));
    longField.setMaxLength(32767);
    for (QLineEdit *shown : {&field, &longField}) {
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    }
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    // The expected extents are the union of Qt's per-character rectangles; OR-ing into the null
    // QRect starts from the first character's rectangle.
    for (const auto &[start, end] : {std::pair{0, 11}, std::pair{2, 7}, std::pair{6, 11}}) {
        QRect each;
        for (int offset = start; offset < end; ++offset)
            each |= text->characterRect(offset);
        // 0u asks for screen coordinates, the same kind characterRect reports, so the two can be
        // compared directly.
        const auto reply = askText(field, QStringLiteral("GetRangeExtents"), {start, end, 0u});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->arguments(),
                  (QVariantList{each.x(), each.y(), each.width(), each.height()}))
            << start << ".." << end;
    }
    const auto whole = askText(longField, QStringLiteral("GetRangeExtents"), {0, -1, 0u});
    ASSERT_TRUE(whole);
    // A width over 32767 pixels, more than one per character, shows that the whole range was
    // measured in one answer.
    EXPECT_GT(whole->arguments().at(2).toInt(), 32767);
}
