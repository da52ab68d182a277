#pragma once
// The frame's lock on Windows: a mutex named in the Global\ namespace, which every session of the machine
// shares (a second user logged on, a script run by the task scheduler or over remote PowerShell, a
// service, a management agent running as SYSTEM), after a hash of the frame interface's device path. Its
// access list admits every logged-on account and SYSTEM, whichever of them made it first. An abandoned
// mutex (its holder ended without letting go) is taken as free.

#include "FrameLock.h"

#include <windows.h>
#include <functional>
#include <memory>
#include <string>

// The lock of the frame interface at `path`. Never null: a mutex that cannot be had yet is asked for
// again at each TryLock, and once more when its wait is over; the system's error that refused it the
// last time is the lock's RefusalError.
std::unique_ptr<FrameLock> OpenSystemFrameLock(const std::u16string& path);

// How a lock opens its mutex, or makes it first: CreateMutexExW's arguments but the initial owner, which is
// always none.
using MutexOpener = std::function<HANDLE(SECURITY_ATTRIBUTES* security, const wchar_t* name, DWORD access)>;
// The same lock opening its mutex with `open`: a test sees in it the access the lock asks for, which Wine
// grants whatever the mutex's access list says, as Windows would not.
std::unique_ptr<FrameLock> OpenFrameLockWith(const std::u16string& path, MutexOpener open);

// The mutex's name for `path`: "Global\Quenrick-frame-" and 16 hexadecimal digits.
std::wstring FrameLockName(const std::u16string& path);
