#pragma once

#include <QString>

namespace tallyro::history {

// The sentence with a full stop that follows an abbreviation's own full stop dropped: a date
// such as German "15. Dez." ends the sentence with its own point ("am 15. Dez." not "Dez..").
QString withoutDoubledFullStops(QString sentence);

} // namespace tallyro::history
