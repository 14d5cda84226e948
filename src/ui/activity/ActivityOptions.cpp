/*
 * Builds the activity page's option lists anew on each call, pairing each value with a title
 * translated at that moment, so a changed language shows up in the next list asked for.
 */
#include "ui/activity/ActivityOptions.h"

namespace tallyro::ui {

std::vector<std::pair<app::ExplorerMode, QString>> ActivityOptions::groupings()
{
    return {{app::ExplorerMode::folders, tr("By folder")},
            {app::ExplorerMode::files, tr("Individual files")}};
}

// The page's combo boxes add these titles in this order, so row i of a menu stands for entry i
// here.
std::vector<std::pair<history::FileSort, QString>> ActivityOptions::sorts()
{
    return {{history::FileSort::largest, tr("Largest change")},
            {history::FileSort::newest, tr("Most recent")},
            {history::FileSort::name, tr("Name")}};
}

std::vector<std::pair<history::DirectionFilter, QString>> ActivityOptions::directions()
{
    return {{history::DirectionFilter::all, tr("All changes")},
            {history::DirectionFilter::added, tr("Space added")},
            {history::DirectionFilter::freed, tr("Space freed")}};
}

} // namespace tallyro::ui
