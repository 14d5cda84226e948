// Renders each view of the main window's frame, and the whole window around a page header,
// so a person can look at them under <build>/screens/.
#include "FrameGallery.h"
#include "FrameModelFixture.h"

#include "app/AppModel.h"
#include "ui/frame/DestinationTitle.h"
#include "ui/frame/ExampleBanner.h"
#include "ui/frame/HistoryUnavailableView.h"
#include "ui/frame/NavigationBand.h"
#include "ui/frame/PageHeader.h"
#include "ui/frame/PageScroll.h"
#include "ui/frame/ScopePicker.h"
#include "ui/frame/StatusBar.h"

#include <QFileInfo>

namespace tallyro::ui {
namespace {

// Holds the example model and a page builder shared by the tests below.
class FrameGalleryTest : public FrameModelFixture {
protected:
    static void expectWritten(const QStringList &files)
    {
        // Each render call must report 12 files. A missing file has size 0, so the size check also
        // catches files that were never written.
        EXPECT_EQ(files.size(), 12);
        for (const QString &file : files)
            EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }

    QWidget *headerPage(app::Destination destination)
    {
        // Builds a scrolling page holding a header with the destination's title and a scope picker
        // bound to the model.
        auto *page = new PageScroll;
        page->addSection(new PageHeader(destinationTitle(destination),
                                        QStringLiteral("Today's storage changes"),
                                        {new ScopePicker(*m_model)}));
        return page;
    }

    std::unique_ptr<app::AppModel> m_model = exampleModel();
};

TEST_F(FrameGalleryTest, EachFrameView)
{
    expectWritten(gallery::renderViews(
        "frame-band", [&] { return std::make_unique<NavigationBand>(*m_model); }));
    expectWritten(gallery::renderViews(
        "frame-banner", [&] { return std::make_unique<ExampleBanner>(*m_model); }));
    expectWritten(gallery::renderViews(
        "frame-status-example", [&] { return std::make_unique<StatusBar>(*m_model); }));
    // The user's own history, tracked with automatic checks paused.
    auto tracking = exampleModel();
    // The snapshot is copied, its example flag is cleared and it is set back, so this second model
    // holds the example data as the user's own history.
    history::HistorySnapshot own = tracking->history();
    own.isExample = false;
    tracking->setHistory(own);
    tracking->setMode(app::AppMode::tracking());
    expectWritten(gallery::renderViews(
        "frame-status-tracking", [&] { return std::make_unique<StatusBar>(*tracking); }));
    expectWritten(gallery::renderViews("frame-header", [&] {
        return std::make_unique<PageHeader>(
            QStringLiteral("Storage history of every location you include"),
            QStringLiteral("Select a day to see its statement."),
            QList<QWidget *>{new ScopePicker(*m_model)});
    }));
    expectWritten(gallery::renderViews(
        "frame-unavailable",
        [&] {
            return std::make_unique<HistoryUnavailableView>(
                *m_model, QStringLiteral("This history was saved by a newer version of "
                                         "Tallyro. Open it with that version, or move the "
                                         "history folder aside to start a new history."));
        },
        420));
}

TEST_F(FrameGalleryTest, TheWholeWindowInExampleAndUnavailableModes)
{
    // renderMainWindow receives a callable so it can ask for a fresh page for each destination.
    const auto makePage = [this](app::Destination destination) {
        return headerPage(destination);
    };
    expectWritten(gallery::renderMainWindow("window-example", *m_model, makePage));
    // The same model is switched to unavailable after the first render, so the second set of
    // images shows the window in that mode.
    m_model->setMode(app::AppMode::unavailable(QStringLiteral("disk I/O error")));
    expectWritten(gallery::renderMainWindow("window-unavailable", *m_model, makePage, 600));
}

} // namespace
} // namespace tallyro::ui
