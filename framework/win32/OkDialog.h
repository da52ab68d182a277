#pragma once
// A small dialog whose own OK button (not IDOK) ends it; the result is read by nobody.

#include "Dialog.h"

class COkDialog : public CDialog {
public:
    using CDialog::CDialog;

protected:
    void OnBnClickedOk() { EndDialog(0); }
};
