#pragma once

#include "ui/foundation/ThemedWidget.h"

#include <QVariant>

#include <vector>

namespace tallyro::ui {

class UnderlineSegment;

// A row of text buttons, one per option, the selected one underlined. Options are compared
// by value, so a selection that matches no option shows every segment unselected.
class UnderlineSegments : public ThemedWidget
{
    Q_OBJECT

public:
    struct Option
    {
        QVariant value;
        QString title;
    };

    static constexpr int spacing = 2;

    UnderlineSegments(std::vector<Option> options, const QString &accessibilityLabel,
                      QWidget *parent = nullptr);

    const QVariant &selection() const { return m_selection; }
    // Sets the selection from outside (no animation).
    void setSelection(const QVariant &selection);

    const std::vector<UnderlineSegment *> &segments() const { return m_segments; }

signals:
    // The user chose an option; sent also when it was already selected.
    void selectionChosen(const QVariant &value);

protected:
    void environmentChanged() override;

private:
    void choose(std::size_t index);
    void showSelection(bool animated);

    std::vector<Option> m_options;
    std::vector<UnderlineSegment *> m_segments;
    QVariant m_selection;
};

} // namespace tallyro::ui
