// Renders every shared control in both appearances at the standard and the extra-large text
// size, so a person can look at them under <build>/screens/.
#include "ui/foundation/BrandLockup.h"
#include "ui/foundation/BrandMark.h"
#include "ui/foundation/CapacityIllustration.h"
#include "ui/foundation/CapsText.h"
#include "ui/foundation/DiamondBadge.h"
#include "ui/foundation/DiamondDot.h"
#include "ui/foundation/GlyphTile.h"
#include "ui/foundation/Hairline.h"
#include "ui/foundation/LinkActionStyle.h"
#include "ui/foundation/NetBar.h"
#include "ui/foundation/PrimaryActionStyle.h"
#include "ui/foundation/RowButtonStyle.h"
#include "ui/foundation/SecondaryActionStyle.h"
#include "ui/foundation/SectionTitle.h"
#include "ui/foundation/SignedBytes.h"
#include "ui/foundation/StyledButton.h"
#include "ui/foundation/SystemSymbol.h"
#include "ui/foundation/TextSize.h"
#include "ui/foundation/UnderlineSegments.h"
#include "ui/foundation/UsageMeter.h"
#include "ui/foundation/VolumeBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tallyro::ui;

namespace {

// Lays the widgets side by side, vertically centred, 12 apart and without margins. The trailing
// stretch keeps them packed to the left instead of spread across the row. Adding them to the
// layout makes the container their parent.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *container = new QWidget;
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    layout->addStretch();
    return container;
}

// Puts a secondary-ink caption beside a bar fixed at 260 wide, so that bars of different values
// share one length and can be compared by eye.
QWidget *bars(const QString &caption, QWidget *bar)
{
    auto *title = new StyledText(caption, TLText::caption);
    title->setColor(ThemeColor::inkSecondary());
    auto *container = row({title, bar});
    bar->setFixedWidth(260);
    return container;
}

// A button shown as the pointer leaves it over it (and, with `pressed`, held down).
StyledButton *inState(StyledButton *button, bool pressed)
{
    // An enter event at (1, 1), inside the button, makes it draw its hover look without a real
    // pointer. setDown then adds the pressed look when asked.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(button, &enter);
    button->setDown(pressed);
    return button;
}

// The page a person would see: every control on the window ground.
std::unique_ptr<QWidget> gallery()
{
    // The unique_ptr owns the page. Every widget created below becomes its child through the
    // layouts and is destroyed with it.
    auto page = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(page.get());
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(row({new BrandLockup, new BrandMark(64)}));
    column->addWidget(new SectionTitle("Shared controls"));
    // Disabled primary and secondary buttons sit next to the enabled ones so that their dimmed
    // looks can be compared.
    auto *disabled = new StyledButton(std::make_unique<PrimaryActionStyle>(), "Disabled");
    disabled->setEnabled(false);
    auto *disabledSecondary =
        new StyledButton(std::make_unique<SecondaryActionStyle>(), "Disabled");
    disabledSecondary->setEnabled(false);
    column->addWidget(row({
        new StyledButton(std::make_unique<PrimaryActionStyle>(), "Export…"),
        new StyledButton(std::make_unique<SecondaryActionStyle>(), "Check Now"),
        new StyledButton(std::make_unique<LinkActionStyle>(), "Show in Finder"),
        disabled,
        disabledSecondary,
    }));
    column->addWidget(row({
        inState(new StyledButton(std::make_unique<PrimaryActionStyle>(), "Pressed"), true),
        inState(new StyledButton(std::make_unique<SecondaryActionStyle>(), "Hovered"), false),
        inState(new StyledButton(std::make_unique<LinkActionStyle>(), "Hovered link"), false),
    }));
    auto *segments = new UnderlineSegments(
        {{0, "Day"}, {1, "Week"}, {2, "Month"}, {3, "90 Days"}}, "Period");
    // Choosing key 1, "Week", shows one segment underlined as the current one.
    segments->setSelection(1);
    column->addWidget(row({segments}));
    // A row button with no text of its own takes a whole row of widgets as its content: a folder
    // tile, a name and a byte figure. It is then shown hovered.
    auto *rowButton = new StyledButton(std::make_unique<RowButtonStyle>(), QString());
    auto *rowContent = row({new GlyphTile("folder", ThemeColor::inkSecondary()),
                            new StyledText("Documents", TLText::bodyEmphasis),
                            new SignedBytes(2'400'000, TLText::figureInline)});
    rowButton->setContent(rowContent);
    column->addWidget(inState(rowButton, false));
    column->addWidget(bars("usage", new UsageMeter(600, 1000, 150, 8)));
    column->addWidget(bars("volume", new VolumeBar(300, 120, 1000, 6)));
    // This case pairs values of 1 with a last argument of 1,000,000,000,000 to show how a
    // vanishingly small share is drawn.
    column->addWidget(bars("volume tiny", new VolumeBar(1, 1, 1'000'000'000'000, 6)));
    column->addWidget(bars("net +", new NetBar(700, 1000, 6)));
    column->addWidget(bars("net −", new NetBar(-400, 1000, 6)));
    column->addWidget(new Hairline);
    // Badges at two sizes and figures that are positive, negative and zero let the sign handling
    // of each be seen.
    column->addWidget(row({
        new DiamondBadge(DiamondBadge::Kind::plus, 18),
        new DiamondBadge(DiamondBadge::Kind::minus, 18),
        new DiamondBadge(DiamondBadge::Kind::plus, 36),
        new DiamondDot(ThemeColor::estimate(), 7),
        new DiamondDot(ThemeColor::brand(), 6),
        new SignedBytes(1'250'000'000, TLText::figure),
        new SignedBytes(-48'000, TLText::figureSmall),
        new SignedBytes(0, TLText::figureSmall),
    }));
    column->addWidget(row({new StyledText("0123456789", TLText::figureLarge),
                           new CapsText("Today's net", TLText::label)}));
    auto *symbols = new QWidget;
    auto *symbolGrid = new QGridLayout(symbols);
    symbolGrid->setContentsMargins(0, 0, 0, 0);
    const QStringList names = SystemSymbol::names();
    // Symbols run 18 to a row, so index 20 lands in row 1, column 2. The stretch on column 18, one
    // past the last one used, keeps the tiles packed to the left.
    for (int index = 0; index < names.size(); ++index)
        symbolGrid->addWidget(new GlyphTile(names[index], ThemeColor::inkSecondary()), index / 18,
                              index % 18);
    symbolGrid->setColumnStretch(18, 1);
    column->addWidget(symbols);
    auto *illustration = new CapacityIllustration;
    illustration->setFixedSize(260, 240);
    // The second illustration is wide and short, showing how it fits a shape unlike the first
    // one's.
    auto *wide = new CapacityIllustration;
    wide->setFixedSize(200, 100);
    column->addWidget(row({illustration, wide}));
    return page;
}

} // namespace

TEST(Screens, GalleryInBothAppearancesAndTwoTextSizes)
{
    // TALLYRO_SCREENS_DIR comes from the build. mkpath(".") creates the folder when it is missing,
    // and fails the test if it cannot.
    const QDir folder(QStringLiteral(TALLYRO_SCREENS_DIR));
    ASSERT_TRUE(folder.mkpath("."));
    // The loops produce four images: dark and light, each at the standard and the extra-large text
    // factor.
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        for (TextSize size : {TextSize::standard, TextSize::extraLarge}) {
            // The false leaves increased contrast off, matching the scheme-then-contrast order
            // used by resolve in the theme tests.
            const ViewEnvironment environment{scheme, false, textSizeFactor(size)};
            std::unique_ptr<QWidget> page = gallery();
            // Turning on auto-fill with the themed window colour makes grab() paint the page's own
            // ground rather than a default background.
            page->setAutoFillBackground(true);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, ThemeColor::groundWindow().resolve(environment));
            page->setPalette(palette);
            // The environment is applied before adjustSize so the page is sized for this pass's
            // text factor.
            applyEnvironment(page.get(), environment);
            page->adjustSize();
            // The names come out as, for example, foundation-dark-standard.png or
            // foundation-light-extraLarge.png, using each size's raw value.
            const QString name = QString("foundation-%1-%2.png")
                                     .arg(scheme == ColorScheme::dark ? "dark" : "light",
                                          textSizeRawValue(size));
            // A failed save marks the test failed but does not stop the loop, so the remaining
            // images are still written.
            EXPECT_TRUE(page->grab().save(folder.filePath(name)));
        }
    }
}
