// Renders the storage history and trends pages in the main window, the trends page at each
// period length, so a person can look at them under <build>/screens/.
#include "ExampleModel.h"
#include "FrameGallery.h"

#include "ui/history/DailyBarsChart.h"
#include "ui/history/StorageHistoryPage.h"
#include "ui/history/TrendsPage.h"

#include <QFileInfo>

using namespace tallyro;
using namespace tallyro::ui;

namespace {

class HistoryGalleryTest : public ExampleModel {
protected:
    static void expectWritten(const QStringList &files)
    {
        EXPECT_EQ(files.size(), 12);
        for (const QString &file : files)
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
};

TEST_F(HistoryGalleryTest, StorageHistoryPage)
{
    m_model.setDestination(app::Destination::history);
    expectWritten(gallery::renderMainWindow(
        u"history-window"_qs, m_model,
        [this](app::Destination) -> QWidget * { return new StorageHistoryPage(m_model); }, 1100));
}

TEST_F(HistoryGalleryTest, TrendsPageAtEachPeriod)
{
    m_model.setDestination(app::Destination::trends);
    for (const app::TrendRange range : app::allTrendRanges) {
        m_model.setRange(range);
        expectWritten(gallery::renderMainWindow(
            u"trends-window-%1"_qs.arg(app::lengthInDays(range)), m_model,
            [this](app::Destination) -> QWidget * {
                auto *page = new TrendsPage(m_model);
                // A selected day shows the callout.
                page->chart()->setSelectedDate(
                    m_model.history().today.addingDays(-3, m_model.calendar())
                        .startDate(m_model.calendar()));
                return page;
            },
            1300));
    }
}

} // namespace
