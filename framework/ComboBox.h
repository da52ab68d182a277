#pragma once
// A combo box control of a dialog, bound with DDX_Control.

#include "Wnd.h"

class CComboBox : public CWnd {};
