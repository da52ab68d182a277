/*
 * Turns environment variables, read through the caller's lookup, into a language and a driver
 * list; an empty variable counts as unset throughout.
 */
#include "ProgramEnvironment.h"

#include <array>
#include <string_view>

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

BuiltInLanguage BuiltInLanguageFromLocale(const VariableLookup& lookup) {
    for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (IsSet(value))
            return std::string_view(value).starts_with("zh") ? BuiltInLanguage::Chinese() : BuiltInLanguage::English();
    }
    return BuiltInLanguage::English();
}

std::string PreferredVideoDrivers(const VariableLookup& lookup) {
    if (IsSet(lookup("SDL_VIDEODRIVER"))) return {};
    std::string drivers;
    if (IsSet(lookup("WAYLAND_DISPLAY"))) drivers += "wayland,";
    if (IsSet(lookup("DISPLAY"))) drivers += "x11,";
    // Each optional name brings its own comma, so the fixed last one closes the list: with both
    // displays announced it is "wayland,x11,kmsdrm".
    return drivers + "kmsdrm";
}
