#include "language_test_launch.h"

#include "harness/unique_handle.h"
#include "language_test_folder.h"

#include <doctest/doctest.h>
#include <memory>
#include <winternl.h>

// CreateProcessW takes an executable path of at most MAX_PATH characters, and Wine's refuses the \\?\ form
// as well; ntdll's own process creation takes an NT path of any length. Every case starts its probe this
// way, so that cases that differ in the length of the probe's path differ in nothing else.

// The leading fields of ntdll's RTL_USER_PROCESS_PARAMETERS, as far as the standard handles.
struct ProcessParameters {
    ULONG maximumLength;
    ULONG length;
    ULONG flags;
    ULONG debugFlags;
    HANDLE consoleHandle;
    ULONG consoleFlags;
    HANDLE standardInput;
    HANDLE standardOutput;
    HANDLE standardError;
};

// The size of ntdll's SECTION_IMAGE_INFORMATION on x64, more than it needs on x86.
constexpr size_t kSectionImageInformationSize = 64;

// ntdll's RTL_USER_PROCESS_INFORMATION; the image information that closes it is not read here.
struct ProcessInformation {
    ULONG length;
    HANDLE process;
    HANDLE thread;
    CLIENT_ID clientId;
    BYTE imageInformation[kSectionImageInformationSize];
};

extern "C" {
NTSTATUS NTAPI RtlCreateProcessParametersEx(ProcessParameters** parameters, const UNICODE_STRING* imagePath,
                                            const UNICODE_STRING* dllPath, const UNICODE_STRING* currentDirectory,
                                            const UNICODE_STRING* commandLine, void* environment,
                                            const UNICODE_STRING* windowTitle, const UNICODE_STRING* desktop,
                                            const UNICODE_STRING* shellInfo, const UNICODE_STRING* runtimeData,
                                            ULONG flags);
NTSTATUS NTAPI RtlDestroyProcessParameters(ProcessParameters* parameters);
NTSTATUS NTAPI RtlCreateUserProcess(const UNICODE_STRING* imagePath, ULONG attributes, ProcessParameters* parameters,
                                    void* processSecurity, void* threadSecurity, HANDLE parent, BOOLEAN inheritHandles,
                                    HANDLE debugPort, HANDLE token, ProcessInformation* information);
}

namespace {

// The parameters hold addresses rather than offsets, so that the standard output can be set in place.
constexpr ULONG kNormalizedParameters = 1;
constexpr std::wstring_view kNtPathPrefix = L"\\??\\";
// A probe ends within a second; the first program in a fresh Wine server takes a few.
constexpr DWORD kProbeTimeoutMilliseconds = 20000;
constexpr UINT kEndedByTestExitCode = 0xDEAD;

struct ParametersDeleter {
    void operator()(ProcessParameters* parameters) const { RtlDestroyProcessParameters(parameters); }
};

UNICODE_STRING UnicodeStringOf(const std::wstring& text) {
    UNICODE_STRING string;
    RtlInitUnicodeString(&string, text.c_str());
    return string;
}

// Starts the program with `output` as its standard output, and waits for it to end; its exit code.
DWORD RunWithOutputTo(HANDLE output, const std::wstring& programPath) {
    const std::wstring ntPath = std::wstring(kNtPathPrefix) + programPath;
    const std::wstring commandLine = L"\"" + programPath + L"\"";
    const UNICODE_STRING image = UnicodeStringOf(programPath);
    const UNICODE_STRING ntImage = UnicodeStringOf(ntPath);
    const UNICODE_STRING command = UnicodeStringOf(commandLine);
    ProcessParameters* made = nullptr;
    REQUIRE(RtlCreateProcessParametersEx(&made, &image, nullptr, nullptr, &command, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, kNormalizedParameters) == 0);
    const std::unique_ptr<ProcessParameters, ParametersDeleter> parameters(made);
    parameters->standardOutput = output;

    ProcessInformation started{};
    started.length = sizeof started;
    const NTSTATUS status = RtlCreateUserProcess(&ntImage, OBJ_CASE_INSENSITIVE, parameters.get(), nullptr, nullptr,
                                                 nullptr, TRUE, nullptr, nullptr, &started);
    INFO("RtlCreateUserProcess status ", static_cast<unsigned long>(status));
    REQUIRE(status == 0);
    const e2e::UniqueHandle process(started.process);
    const e2e::UniqueHandle thread(started.thread);
    ::ResumeThread(thread.Get());  // ntdll creates the process with its first thread suspended

    if (::WaitForSingleObject(process.Get(), kProbeTimeoutMilliseconds) == WAIT_TIMEOUT) {
        ::TerminateProcess(process.Get(), kEndedByTestExitCode);
        ::WaitForSingleObject(process.Get(), kProbeTimeoutMilliseconds);
        FAIL("the probe did not end in time");
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.Get(), &exitCode);
    return exitCode;
}

}  // namespace

ProbeRun RunProbe(const std::wstring& programPath, const std::wstring& outputPath) {
    ProbeRun run;
    {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        const e2e::UniqueHandle output(
            ::CreateFileW(outputPath.c_str(), GENERIC_WRITE, 0, &inheritable, CREATE_NEW, 0, nullptr));
        REQUIRE(output.Get() != INVALID_HANDLE_VALUE);
        run.exitCode = RunWithOutputTo(output.Get(), programPath);
    }
    run.output = ReadBytes(outputPath);
    return run;
}
