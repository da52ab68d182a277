#pragma once
// When its X server goes away, Xlib ends the program itself, with exit(1) from inside whichever call found
// out: 1 reads as the check's "calibrate again". The program takes that end over: it says the display was
// lost and ends with the code the screen on show set, through quick_exit(): the calibration's exit command
// (the hook of CalibrationRun) goes out first, and nothing else runs on the way out, as a hook or
// destructor that reached the dead connection would only end in Xlib again. SDL's other backends end a
// screen with SDL_QUIT when their display goes, which the screens answer as they answer Escape.

#include <string>

// From now on a lost X server ends the program with `exitCode`, after `complaint` on standard error.
// Called again to change either; on the program's main thread, which is the one that runs SDL.
void EndOnDisplayLoss(std::string complaint, int exitCode);
