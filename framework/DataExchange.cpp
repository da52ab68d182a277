/*
 * Binds a control object to its window, skipping one already bound.
 */
#include "DataExchange.h"

void DDX_Control(CDataExchange* exchange, int controlId, CWnd& control) {
    if (!control.GetSafeHwnd()) control.Attach(exchange->m_pDlgWnd->GetDlgItem(controlId));
}
