#pragma once

#include "ui/activity/FileManagerChoice.h"

namespace tallyro::ui {

class FileManagerOpener;

// Carries out a choice: reveals its item or opens its folder.
void perform(const FileManagerChoice &choice, FileManagerOpener &opener);

} // namespace tallyro::ui
