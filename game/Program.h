#pragma once
#include <QIcon>
#include <functional>

// The program's start and end, and what its windows share.

// Sets the application metadata from the version information, then opens the start-up window.
void startProgram();
void setApplicationMetadata();

// Ends the program at once and takes every window with it.
void endProgram();
// Tests end "the program" without leaving the test process.
void setEndProgramHandler(std::function<void()> handler);

QIcon programIcon();
