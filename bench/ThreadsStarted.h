#pragma once

// How many threads the process has started so far, through any library.
long threadsStarted();
