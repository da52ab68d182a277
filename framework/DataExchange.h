#pragma once
// Binding of dialog controls to the members that stand for them.

#include "Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Makes `control` stand for the dialog's control `controlId`.
void DDX_Control(CDataExchange* exchange, int controlId, CWnd& control);
