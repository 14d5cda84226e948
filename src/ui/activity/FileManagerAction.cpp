/*
 * Hands a file-manager choice to the opener by its action; the none action does nothing, so a
 * disabled or unoffered choice can be passed without effect.
 */
#include "ui/activity/FileManagerAction.h"

#include "ui/activity/FileManagerOpener.h"

namespace tallyro::ui {

void perform(const FileManagerChoice &choice, FileManagerOpener &opener)
{
    switch (choice.action) {
    case FileManagerChoice::Action::reveal:
        opener.reveal(choice.path);
        break;
    case FileManagerChoice::Action::openFolder:
        opener.openFolder(choice.path);
        break;
    case FileManagerChoice::Action::none:
        break;
    }
}

} // namespace tallyro::ui
