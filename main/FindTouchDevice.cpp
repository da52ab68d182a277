#include "Discovery.h"
#include "DiscoveryFailure.h"
#include "HidBackend.h"
#include "ProcessState.h"
#include "QuenrickDlg.h"

std::unique_ptr<HidInterface> CQuenrickDlg::DiscoverTouchDevice() {
    {
        std::unique_ptr<HidEnumerator> interfaces = OpenHidEnumerator();
        if (std::unique_ptr<HidInterface> frame = FindFrameInterface(*interfaces)) return frame;
    }
    ::Sleep(kDiscoveryWaitBeforeMessageMs);
    // A message owned by a window that has gone away would outlive the program's only window.
    if (HWND owner = GetSafeHwnd()) {
        const bool chinese = m_bChinese;
        ::MessageBoxExW(owner, DiscoveryFailureText(chinese), DiscoveryFailureCaption(chinese), MB_OK,
                        kMessageBoxButtonLanguage);
    }
    ::Sleep(kDiscoveryWaitAfterMessageMs);
    return nullptr;
}

bool CQuenrickDlg::FindTouchDevice() {
    std::unique_ptr<HidInterface> frame = DiscoverTouchDevice();
    if (!frame) return false;
    // Exchanges from now on use the newest handle; the one it replaces closes when no exchange needs it.
    g_deviceLink.Attach(std::move(frame));
    return true;
}
