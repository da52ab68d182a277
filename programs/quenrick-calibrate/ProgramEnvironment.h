#pragma once
// What the program takes from its environment: the interface's language and the order in which the video
// systems are tried. The variables are looked up through a function, getenv in the program.

#include "BuiltInLanguage.h"

#include <functional>
#include <string>

// The variable's value, or null when it is not set.
using VariableLookup = std::function<const char*(const char* name)>;

// Chinese when the messages' locale names Chinese: the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty starts with "zh", as the C library chooses the locale of messages; English otherwise.
BuiltInLanguage BuiltInLanguageFromLocale(const VariableLookup& lookup);

// The SDL video drivers to try, in order, as SDL_VIDEODRIVER takes them: the native Wayland one where a
// Wayland compositor is announced, then X11 where an X display is, then the kernel's mode setting (a
// console with no desktop at all). Empty when the user chose with SDL_VIDEODRIVER: SDL then follows it.
std::string PreferredVideoDrivers(const VariableLookup& lookup);
