#pragma once

#include "ui/foundation/CapsText.h"

namespace tallyro::ui {

// The heading of a page section: capitals in the section style, in ink.
class SectionTitle : public CapsText
{
    Q_OBJECT

public:
    explicit SectionTitle(const QString &title, QWidget *parent = nullptr);
};

} // namespace tallyro::ui
