#pragma once

class QVBoxLayout;
class QWidget;

namespace tallyro::ui {

// The inside of a summary block: its content column, padded from the block's edges and
// starting at its top-left corner.
inline constexpr int blockPadding = 16;

// Gives `content` its padded column with `spacing` between lines.
QVBoxLayout *blockFrame(QWidget *content, int spacing);

} // namespace tallyro::ui
