/*
 * Generates one ordinary past day of example changes from a generator seeded by the day's offset.
 * dayChanges draws the day's count, then per change a weighted template, action, size, five-minute
 * slot, folder and name, and hands each to the Builder. All draws come from the one generator in a
 * fixed order, so an offset and template set give the same day every time.
 */
#include "example/ExampleDayChanges.h"

#include "example/ExampleDayText.h"
#include "example/ExampleHistoryTemplate.h"
#include "example/ExampleLocations.h"

#include <algorithm>

namespace tallyro::example::ExampleHistory {

namespace {

using history::ChangeAction;

// Slot 96 starts 96 × 300 s = 28,800 s, 08:00, into the day; the 169 slots from it end with slot
// 264 at 79,200 s, 22:00.
constexpr int slotSeconds = 300;
constexpr int firstSlot = 96; // 08:00
constexpr int slotCount = 169; // through 22:00

// Replaces each occurrence of the placeholder, left to right, with a fresh draw.
template <typename Draw>
void replaceEach(QString &text, const QString &placeholder, Draw draw)
{
    // Each occurrence gets its own draw, so "{n}_{n}" can become "03_17"; the search restarts at
    // the front, where the earlier ones are already replaced.
    for (qsizetype at = text.indexOf(placeholder); at >= 0; at = text.indexOf(placeholder))
        text.replace(at, placeholder.size(), draw());
}

QString numberText(const char *format, std::uint64_t value)
{
    return QString::asprintf(format, static_cast<int>(value));
}

// A template is pushed as many times as its weight, so a uniform index picks it in proportion:
// weights 3 and 1 give chances of 3 in 4 and 1 in 4.
std::vector<const Template *> dayPool(bool includesDrive)
{
    std::vector<const Template *> pool;
    for (const Template &candidate : templates()) {
        if (!includesDrive && candidate.location == driveLocation())
            continue;
        pool.insert(pool.end(), static_cast<std::size_t>(candidate.weight), &candidate);
    }
    return pool;
}

// On a clean-up day most growth turns into shrinking and most additions into removals.
ChangeAction leanTowardsFreeing(ChangeAction action, SplitMix64 &generator)
{
    // Only grew and added take a draw here, so on a clean-up day every later draw shifts by one
    // per such change.
    constexpr double turnChance = 0.75;
    if (action == ChangeAction::grew)
        return generator.nextUnit() < turnChance ? ChangeAction::shrank : action;
    if (action == ChangeAction::added)
        return generator.nextUnit() < turnChance ? ChangeAction::removed : action;
    return action;
}

} // namespace

QString hexText(SplitMix64 &generator)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(8);
    for (int index = 0; index < 8; ++index)
        text.append(QLatin1Char(digits[generator.next() >> 60]));
    return text;
}

std::vector<QString> expandFolder(const std::vector<QString> &folder, const history::LocalDay &day,
                                  SplitMix64 &generator)
{
    const QString packagePlaceholder = QStringLiteral("{pkg}");
    std::vector<QString> expanded;
    expanded.reserve(folder.size() + 1);
    for (const QString &component : folder) {
        // Each "{pkg}" draws one package path and contributes all of its components, so the result
        // can be longer than the folder.
        if (component == packagePlaceholder) {
            const auto &package = packagePaths()[generator.next(packagePaths().size())];
            expanded.insert(expanded.end(), package.begin(), package.end());
        } else {
            expanded.push_back(
                QString(component).replace(QStringLiteral("{day}"), day.description()));
        }
    }
    return expanded;
}

QString expandName(const QString &pattern, const history::LocalDay &day,
                   const QDateTime &observedAt, const QTimeZone &calendar, SplitMix64 &generator)
{
    const std::uint64_t seconds = generator.next(60);
    const QString timeText = clockText(observedAt, calendar, static_cast<int>(seconds));
    QString name = pattern;
    name.replace(QStringLiteral("{date}"), day.description());
    name.replace(QStringLiteral("{time}"), timeText);
    name.replace(QStringLiteral("{mmdd}"), monthDayText(day));
    // The kinds go in this fixed order, which fixes the order of draws: every "{n4}", then every
    // "{n3}", then every "{n}", then every "{hex}", whatever their order in the pattern.
    replaceEach(name, QStringLiteral("{n4}"),
                [&] { return numberText("%04d", 1 + generator.next(9999)); });
    replaceEach(name, QStringLiteral("{n3}"),
                [&] { return numberText("%03d", 1 + generator.next(240)); });
    replaceEach(name, QStringLiteral("{n}"),
                [&] { return numberText("%02d", 1 + generator.next(40)); });
    replaceEach(name, QStringLiteral("{hex}"), [&] { return hexText(generator); });
    return name;
}

std::uint64_t daySeed(int offset)
{
    // Neighbouring offsets get seeds 7,919 apart; offset 2 is seeded 15,838 above offset 0.
    return std::uint64_t{0x7A11E4F0} + static_cast<std::uint64_t>(offset) * 7919u;
}

void dayChanges(Builder &builder, const history::LocalDay &day, int offset, bool includesDrive)
{
    SplitMix64 generator(daySeed(offset));
    const bool cleanUp = cleanUpOffsets().contains(offset);
    const std::vector<const Template *> pool = dayPool(includesDrive);
    const QDateTime dayStart = day.startDate(builder.calendar);

    // The count is 10 plus a draw whose bound is smaller on clean-up days, so those days get fewer
    // changes.
    const std::uint64_t count = 10 + generator.next(cleanUp ? 17 : 29);
    for (std::uint64_t index = 0; index < count; ++index) {
        const Template &chosen = *pool[generator.next(pool.size())];
        ChangeAction action = chosen.actions[generator.next(chosen.actions.size())];
        if (cleanUp)
            action = leanTowardsFreeing(action, generator);
        std::int64_t size = generator.next(chosen.sizes.lower, chosen.sizes.upper);
        if (action == ChangeAction::grew || action == ChangeAction::shrank) {
            // Growth and shrinking are partial changes, so the drawn size is divided by 3 plus a
            // draw: 9,000 bytes over 4 gives 2,250, and a result of 0 is raised to 1.
            const auto divisor = static_cast<std::int64_t>(3 + generator.next(6));
            size = std::max<std::int64_t>(size / divisor, 1);
        }
        const auto slot = static_cast<qint64>(firstSlot + generator.next(slotCount));
        // Slot 120 lands 36,000 s after the day's start, 10:00 on a day without a clock change.
        const QDateTime observedAt = dayStart.addSecs(slot * slotSeconds);
        std::vector<QString> folder = expandFolder(chosen.folder, day, generator);
        const QString &pattern = chosen.names[generator.next(chosen.names.size())];
        QString name = expandName(pattern, day, observedAt, builder.calendar, generator);
        builder.append(chosen.location, std::move(folder), std::move(name), action, size,
                       observedAt);
    }
}

} // namespace tallyro::example::ExampleHistory
