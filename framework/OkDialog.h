#pragma once
// A small dialog whose OK button ends it; the result is read by nobody.

#include "Dialog.h"

class COkDialog : public CDialogEx {
public:
    using CDialogEx::CDialogEx;

protected:
    void OnBnClickedOk() { EndDialog(0); }
};
