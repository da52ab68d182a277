#pragma once
// Binding of dialog controls to the members that stand for them.

#include "Wnd.h"

class CDataExchange {
public:
    explicit CDataExchange(CWnd* dialog) : m_pDlgWnd(dialog) {}

    CWnd* m_pDlgWnd;
};

// Makes `control` stand for the dialog's control `controlId`.
void DDX_Control(CDataExchange* exchange, int controlId, CWnd& control);
