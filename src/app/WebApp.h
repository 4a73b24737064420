#pragma once
// The game in a browser page (the build made with Emscripten): the data folder from the
// browser's storage, the browser backend, and a frame loop driven by the page's animation
// frames. The page's address gives the command line: "?level=3&autoplay" is
// "--level 3 --autoplay".

#include "app/CommandLine.h"

// Starts the game and returns at once; the page's frames run it from then on. Returns 2, with
// the reason on stderr, for options a page cannot follow.
int RunWebApp(const CommandLine& cl);
