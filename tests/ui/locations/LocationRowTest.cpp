#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/StyledText.h"
#include "ui/locations/LocationRow.h"
#include "ui/locations/StatusBadge.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tallyro::ui {
namespace {

history::TrackedLocation location(const QString &name)
{
    history::TrackedLocation location;
    location.name = name;
    location.path = QStringLiteral("/media/quill/") + name;
    location.trackingStart = history::LocalDay{2026, 3, 7};
    location.trackedBytes = 4'200'000'000;
    return location;
}

// Where a row's parts begin, across the list they stand in.
struct Columns {
    int glyph;
    int name;
    int badge;
};

Columns columnsOf(const QWidget &row, const QWidget &list)
{
    const auto leftIn = [&](const QWidget *part) {
        return part ? part->mapTo(&list, QPoint()).x() : -1;
    };
    return {leftIn(row.findChild<GlyphTile *>()),
            // The name is the row's first text.
            leftIn(row.findChildren<StyledText *>().value(0)),
            leftIn(row.findChild<StatusBadge *>())};
}

// A row whose check failed keeps the columns of the rows around it, however long the reason,
// as it stands in the page: the label of a row button.
TEST(LocationRowTest, AFailedRowKeepsTheColumnsOfTheOtherRows)
{
    QWidget list;
    auto *rows = new QVBoxLayout(&list);
    const auto addRow = [&](const QString &name, const std::optional<QString> &failure) {
        auto *button = new StyledButton(std::make_unique<RowButtonStyle>(), {});
        auto *row = new LocationRow(location(name), true, std::nullopt, failure);
        button->setContent(row);
        rows->addWidget(button);
        return row;
    };
    const LocationRow *healthy = addRow(QStringLiteral("Music"), std::nullopt);
    const LocationRow *failed = addRow(
        QStringLiteral("Studio"),
        QStringLiteral("The drive \u201cStudio SSD with a rather long label for a drive\u201d "
                       "isn't answering. Tallyro stopped reading it so that the check could "
                       "end; check the cable and try again."));
    list.resize(900, 400);
    list.show();
    QApplication::processEvents();

    const Columns expected = columnsOf(*healthy, list);
    const Columns shown = columnsOf(*failed, list);
    ASSERT_GE(expected.glyph, 0);
    EXPECT_EQ(shown.glyph, expected.glyph);
    EXPECT_EQ(shown.name, expected.name);
    EXPECT_EQ(shown.badge, expected.badge);
    EXPECT_LE(failed->width(), list.width());
}

} // namespace
} // namespace tallyro::ui
