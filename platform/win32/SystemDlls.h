#pragma once
// Windows looks for a DLL in the program's own folder before the system folder. A program that users run
// from wherever it was downloaded must not let a file placed beside it stand in for a system DLL, so the
// DLLs that are not KnownDLLs are loaded from the system folder only: hid and setupapi are bound on their
// first call, after the entry point has narrowed the search with RestrictDllSearchToSystemFolder, and
// gdiplus is loaded by its full path in the system folder and bound by hand (GdiplusFunctions.h).

#include <windows.h>

// Makes the system folder the only place DLLs are loaded from, for the rest of the process. Call it first
// thing in the entry point. Windows 7 without its loader update lacks the call; there nothing changes.
void RestrictDllSearchToSystemFolder();

// Whether the system folder's own copy of the DLL (a file name such as L"hid.dll") can be loaded. A
// delay-bound DLL that cannot be loaded would end the program at its first call, so code asks this first.
// The DLL stays loaded for the life of the process, and the delay-load binding then finds this copy.
bool SystemDllAvailable(const wchar_t* fileName);

// The system folder's own copy of the DLL, loaded for the life of the process; nullptr when it cannot be.
HMODULE LoadSystemDll(const wchar_t* fileName);
