/*
 * Renders views and the main window to PNG files for every mix of color scheme, text size and
 * width class, so they can be checked by eye. allShots lists the combinations in a fixed order.
 * windowWidth turns a shot's width class and text factor into a window width that includes the
 * side padding and the scroll gutter. renderViews puts each freshly made view on a themed
 * background widget, sizes it and grabs it. renderMainWindow sets the appearance and text size on
 * the model, then builds a new window for each shot. Both name their files through filePath and
 * capture through saved, which shows the widget and flushes events first.
 */
#include "FrameGallery.h"

#include "app/AppModel.h"
#include "ui/foundation/ThemeColor.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/PageScroll.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace tallyro::ui::gallery {

namespace {

QString schemeName(ColorScheme scheme)
{
    // Any scheme other than dark is named light, so a file name has only two scheme forms.
    return scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QString widthClassName(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::narrow:
        return QStringLiteral("narrow");
    case WidthClass::medium:
        return QStringLiteral("medium");
    case WidthClass::wide:
        return QStringLiteral("wide");
    }
    // Reached only for a value outside the three enumerators, and it gives an empty name part.
    return {};
}

QString filePath(const QString &name, const Shot &shot)
{
    // The folder comes from the compile-time TALLYRO_SCREENS_DIR macro. It is created on every
    // call, so the first save never fails for a missing folder.
    const QDir folder(QStringLiteral(TALLYRO_SCREENS_DIR));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(QStringLiteral("%1-%2-%3-%4.png")
                               .arg(name, schemeName(shot.scheme), textSizeRawValue(shot.size),
                                    widthClassName(shot.widthClass)));
}

// The content width a page of the class has, before the text scale.
double contentWidth(WidthClass widthClass)
{
    switch (widthClass) {
    case WidthClass::narrow:
        return 640;
    case WidthClass::medium:
        return 1000;
    case WidthClass::wide:
        return 1240;
    }
    // Fallback for a value outside the three enumerators.
    return 0;
}

QString saved(QWidget &widget, const QString &path)
{
    // Showing the widget and then processing events lets pending layout and polish run, so the
    // grab captures the laid-out widget rather than its first, unsized state.
    widget.show();
    QApplication::processEvents();
    widget.grab().save(path);
    return path;
}

} // namespace

std::vector<Shot> allShots()
{
    std::vector<Shot> shots;
    // The loops run scheme, then size, then width class. That gives 2 × 2 × 3 = 12 shots in that
    // order, and callers expect 12 files.
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        for (TextSize size : {TextSize::standard, TextSize::extraLarge}) {
            for (WidthClass widthClass : {WidthClass::narrow, WidthClass::medium, WidthClass::wide})
                shots.push_back({scheme, size, widthClass});
        }
    }
    return shots;
}

int windowWidth(const Shot &shot)
{
    // The scroller's gutter is added so the page inside keeps its full content width when a scroll
    // bar takes space.
    const double reserve = PageScroll::scrollerGutterWidth(*QApplication::style());
    // A narrow shot at factor f gives ceil(640·f + 2·pageSidePadding + reserve). Rounding up keeps
    // a fractional result from falling just below the class's width.
    return int(std::ceil(contentWidth(shot.widthClass) * textSizeFactor(shot.size)
                         + 2 * pageSidePadding + reserve));
}

QStringList renderViews(const QString &name, const std::function<std::unique_ptr<QWidget>()> &make,
                        int height)
{
    QStringList files;
    for (const Shot &shot : allShots()) {
        const ViewEnvironment environment{shot.scheme, false, textSizeFactor(shot.size)};
        QWidget ground;
        // The ground fills itself with the theme's window color for the shot's scheme, so the
        // image shows the page background instead of the default palette.
        ground.setAutoFillBackground(true);
        QPalette colors = ground.palette();
        colors.setColor(QPalette::Window, ThemeColor::groundWindow().resolve(environment));
        ground.setPalette(colors);
        auto *layout = new QVBoxLayout(&ground);
        layout->setContentsMargins(0, 0, 0, 0);
        // release hands the view to the layout, which makes it a child of ground. It is therefore
        // destroyed with ground at the end of each iteration.
        layout->addWidget(make().release());
        // The environment is applied after the view is in ground, so the view is already ground's
        // child when the shot's environment is set.
        applyEnvironment(&ground, environment);
        const int width = windowWidth(shot);
        ground.show();
        QApplication::processEvents();
        // Showing, flushing events and activating the layout first makes the size queries below
        // reflect the view in its environment.
        layout->activate();
        // A view whose height depends on its width is measured at the shot's width; any other view
        // uses its preferred height. A positive height argument overrides both.
        const int ownHeight =
            ground.hasHeightForWidth() ? ground.heightForWidth(width) : ground.sizeHint().height();
        ground.resize(width, height > 0 ? height : ownHeight);
        files << saved(ground, filePath(name, shot));
    }
    return files;
}

QStringList renderMainWindow(const QString &name, app::AppModel &model,
                             const MainWindowBody::PageMaker &makePage, int height)
{
    QStringList files;
    for (const Shot &shot : allShots()) {
        // Appearance and text size go to the model before the window is built, so each window
        // starts in the shot's state.
        model.setAppearance(shot.scheme == ColorScheme::dark ? app::AppearanceMode::dark
                                                             : app::AppearanceMode::light);
        model.setTextSize(shot.size);
        MainWindow window(model, makePage);
        // Clearing the minimum size lets narrow widths below the window's own minimum take effect.
        window.setMinimumSize(0, 0);
        window.resize(windowWidth(shot), height);
        files << saved(window, filePath(name, shot));
    }
    return files;
}

} // namespace tallyro::ui::gallery
