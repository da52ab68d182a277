// What the command-line program's exit code tells a script.
#pragma once

inline constexpr int kExitSuccess = 0;   // the frame answered (list: a frame is present)
inline constexpr int kExitNoAnswer = 1;  // the frame is there but did not answer in time
inline constexpr int kExitNoFrame = 2;   // no interface passes discovery
inline constexpr int kExitUsage = 64;    // bad command line; no device was touched
inline constexpr int kExitBusy = 75;     // another program kept the frame past the wait (EX_TEMPFAIL)
inline constexpr int kExitRefused = 77;  // the system refused this program the frame's lock (EX_NOPERM)
