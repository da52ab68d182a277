#pragma once
// The one line at the top of the check's pane, in the interface's language.

const wchar_t* CheckPaneInstruction(bool chinese);
