// The desktop these tests run on, set before the application object reads it: two screens side
// by side, scaled by QT_SCALE_FACTOR=2 as a person sets it, the right one half again for its
// pixels per inch (3 in all). Frameless windows, so a window's place is its contents'.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool desktopSet = [] {
    return ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" TALLYRO_TEST_SCREENS, 1) == 0
        && ::setenv("QT_SCALE_FACTOR", "2", 1) == 0;
}();

} // namespace
