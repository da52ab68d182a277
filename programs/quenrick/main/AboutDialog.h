#pragma once
// The About box of the system menu; it always shows its template's texts.

#include "Dialog.h"
#include "resource.h"

class AboutDialog : public CDialog {
public:
    AboutDialog() : CDialog(IDD_ABOUTBOX) {}
};
