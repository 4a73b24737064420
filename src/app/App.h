#pragma once
// Starting the game: the backend, the build list of scenes, the first scene, the frame loop.

#include "app/CommandLine.h"

// Runs the game as the command line says; returns the process exit code.
int RunApp(const CommandLine& cl);

// Sets the game up on the engine that is running, as the command line says: the build list of
// scenes, the quit dialog on Esc (where quitting means something), the developer overlay, the
// first game scene, the starting level and the adverts.
void StartGame(const CommandLine& cl, bool askBeforeQuitting);
