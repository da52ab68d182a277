#pragma once
// The language of the built-in texts that the system asks for, as the program starts.

#include "BuiltInLanguage.h"

// Chinese when the system's default locale is Chinese (PRC), English for every other.
BuiltInLanguage SystemBuiltInLanguage();
