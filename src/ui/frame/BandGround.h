#pragma once

#include "ui/foundation/ThemeColor.h"

class QWidget;

namespace tallyro::ui {

// Paints a full-width strip of the window (band, banner, status bar): its ground colour and a
// hairline in the rule colour along one edge.
void paintBandGround(QWidget &band, const ViewEnvironment &environment, ThemeColor ground,
                     Qt::Edge hairlineEdge);

} // namespace tallyro::ui
