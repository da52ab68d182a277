// What the command-line program's exit code tells a script.
#pragma once

inline constexpr int kExitSuccess = 0;        // the frame answered (list: a frame is present)
inline constexpr int kExitNoAnswer = 1;       // the frame is there but did not answer in time
inline constexpr int kExitNoFrame = 2;        // no interface passes discovery
inline constexpr int kExitFailed = 1;         // touch-report: a measure failed
inline constexpr int kExitUsage = 64;         // bad command line; no device was touched
inline constexpr int kExitBadSession = 65;    // touch-report: the file is not a session (EX_DATAERR)
inline constexpr int kExitNoInput = 66;       // touch-report: the session cannot be read (EX_NOINPUT)
inline constexpr int kExitCannotCreate = 73;  // touch-report: the record cannot be written (EX_CANTCREAT)
inline constexpr int kExitBusy = 75;          // another program kept the frame past the wait (EX_TEMPFAIL)
inline constexpr int kExitRefused = 77;       // the system refused this program the frame's lock (EX_NOPERM)
