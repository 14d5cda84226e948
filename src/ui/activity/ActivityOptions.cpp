#include "ui/activity/ActivityOptions.h"

namespace tallyro::ui {

const std::vector<std::pair<app::ExplorerMode, QString>> &ActivityOptions::groupings()
{
    static const std::vector<std::pair<app::ExplorerMode, QString>> options{
        {app::ExplorerMode::folders, u"By folder"_qs},
        {app::ExplorerMode::files, u"Individual files"_qs}};
    return options;
}

const std::vector<std::pair<history::FileSort, QString>> &ActivityOptions::sorts()
{
    static const std::vector<std::pair<history::FileSort, QString>> options{
        {history::FileSort::largest, u"Largest change"_qs},
        {history::FileSort::newest, u"Most recent"_qs},
        {history::FileSort::name, u"Name"_qs}};
    return options;
}

const std::vector<std::pair<history::DirectionFilter, QString>> &ActivityOptions::directions()
{
    static const std::vector<std::pair<history::DirectionFilter, QString>> options{
        {history::DirectionFilter::all, u"All changes"_qs},
        {history::DirectionFilter::added, u"Space added"_qs},
        {history::DirectionFilter::freed, u"Space freed"_qs}};
    return options;
}

} // namespace tallyro::ui
