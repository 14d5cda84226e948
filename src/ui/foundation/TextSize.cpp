#include "ui/foundation/TextSize.h"

namespace tallyro::ui {

double textSizeFactor(TextSize size)
{
    switch (size) {
    case TextSize::standard:
        return 1.0;
    case TextSize::large:
        return 1.12;
    case TextSize::extraLarge:
        return 1.25;
    }
    return 1.0;
}

QString textSizeRawValue(TextSize size)
{
    switch (size) {
    case TextSize::standard:
        return QStringLiteral("standard");
    case TextSize::large:
        return QStringLiteral("large");
    case TextSize::extraLarge:
        return QStringLiteral("extraLarge");
    }
    return QStringLiteral("standard");
}

std::optional<TextSize> textSizeFromRawValue(const QString &rawValue)
{
    for (TextSize size : allTextSizes) {
        if (textSizeRawValue(size) == rawValue)
            return size;
    }
    return std::nullopt;
}

} // namespace tallyro::ui
