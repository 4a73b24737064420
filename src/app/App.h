#pragma once
// Starting the game: the backend, the build list of scenes, the first scene, the frame loop.

#include "app/CommandLine.h"

// Runs the game as the command line says; returns the process exit code.
int RunApp(const CommandLine& cl);
