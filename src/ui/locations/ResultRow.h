#pragma once

#include "checking/CheckRunSummary.h"
#include "history/LocationRecord.h"
#include "ui/foundation/ThemedWidget.h"

namespace tallyro::ui {

// One location after the first check: its name, what the check found, and its size.
class ResultRow final : public ThemedWidget
{
    Q_OBJECT
public:
    ResultRow(const history::LocationRecord &record, const checking::CheckRunSummary &summary,
              QWidget *parent = nullptr);
};

} // namespace tallyro::ui
