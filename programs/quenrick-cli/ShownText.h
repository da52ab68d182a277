// Text that the system or a device hands over, made safe to print: a device names itself, and a name
// may hold escape sequences that a terminal would obey (set the window's title, clear the screen) and
// bytes that are no UTF-8. The program's output stays valid UTF-8 and shows every such character.
#pragma once

#include <string>
#include <string_view>

// Control characters (C0, DEL and C1) escaped as "\x1b" ("\u009b" for C1), invalid UTF-8 replaced by
// U+FFFD; everything else as it came.
std::string ShownText(std::string_view bytes);
std::string ShownText(std::u16string_view text);

// A JSON string, quotes included: quotes, backslashes and control characters escaped (DEL and C1 too,
// which JSON allows raw, for a reader at a terminal), invalid UTF-8 replaced by U+FFFD.
std::string JsonString(std::string_view bytes);
