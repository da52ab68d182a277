// The device information dialog from the program's own template, run modally as the main window runs
// it, and read from another thread as a user reads it once it is on screen.
#include "DeviceInformationDialog.h"
#include "resource.h"
#include "shown_window.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <string>
#include <thread>

namespace {

// In the order of the decoded values.
constexpr int kValueIds[] = {IDC_CPU_TYPE_VALUE,         IDC_HARDWARE_TYPE_VALUE,   IDC_X_LAMP_COUNT_VALUE,
                             IDC_Y_LAMP_COUNT_VALUE,     IDC_X_FIRST_LAMP_VALUE,    IDC_Y_FIRST_LAMP_VALUE,
                             IDC_FIRMWARE_VERSION_VALUE, IDC_PRODUCTION_DATE_VALUE, IDC_EXTRA_INFO_VALUE};

// A reply whose every value differs from the others: CPU 3, hardware 4, 300 and 180 lamps, first lamps 5
// and 6, firmware 11, made on 2024-01-31, extra bytes 0A to 0F.
const std::u16string kInformation{0x10, 0xFF, 0xFF, 0xFF, 0x00, 0x03, 0x04, 0x01, 0x2C, 0x00, 0xB4, 0x05,
                                  0x06, 0x0B, 0x20, 0x24, 0x01, 0x31, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
constexpr char kShownValues[] = "3\n4\n300\n180\n5\n6\n11\n2024-01-31\n0a-0b-0c-0d-0e-0f\n";

// The control's text as UTF-8, on a line of its own.
std::string LineOf(HWND control) {
    wchar_t text[64] = {};
    const int length = ::GetWindowTextW(control, text, static_cast<int>(std::size(text)));
    char utf8[256] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, nullptr, nullptr);
    return std::string(utf8) + "\n";
}

// The information handed over at the earliest moment the main window can: its query's report is
// dispatched by the dialog's own modal loop, so the window exists by then, but may not be on screen yet.
class InformationAtOnce : public DeviceInformationDialog {
public:
    InformationAtOnce() : DeviceInformationDialog(BuiltInLanguage::English(), [] {}) {}
    BOOL OnInitDialog() override {
        const BOOL result = DeviceInformationDialog::OnInitDialog();
        ShowInformation(kInformation);
        return result;
    }
};

}  // namespace

TEST_CASE("information delivered as its dialog opens is on screen once the dialog is shown") {
    InformationAtOnce dialog;

    std::string shown;
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread user([&] {
        const HWND window = WaitForShownWindow(uiThread);
        if (!window) {
            ::PostThreadMessageW(uiThread, WM_QUIT, 0, 0);  // never shown: end the modal run all the same
            return;
        }
        for (int id : kValueIds) shown += LineOf(::GetDlgItem(window, id));
        ::PostMessageW(::GetDlgItem(window, IDC_INFO_OK), BM_CLICK, 0, 0);
    });
    dialog.DoModal();
    user.join();
    CHECK(shown == kShownValues);
}
