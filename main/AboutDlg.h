#pragma once
// The About box of the system menu; it always shows its template's texts.

#include "Dialog.h"
#include "resource.h"

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
};
