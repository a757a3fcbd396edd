#pragma once
#include <QIcon>
#include <functional>

// The program's start and end, and what its windows share.

// Before the application object exists: on a Wayland session, where no program may place
// its own windows, runs through X11 (XWayland) unless the player chose a platform (by
// QT_QPA_PLATFORM or -platform); Wayland stays the fallback.
void preferX11OnWayland(int argc, char* argv[]);

// Sets the application metadata from the version information, then opens the start-up window.
void startProgram();
void setApplicationMetadata();

// Ends the program at once and takes every window with it.
void endProgram();
// Tests end "the program" without leaving the test process.
void setEndProgramHandler(std::function<void()> handler);

QIcon programIcon();
