// Numbers of the dialog templates, their controls, the About string and the icon.
// Shared by the C++ code, Quenrick.rc and the language files (whose section "102" keys the
// main window's texts by these control numbers), so a value here must never change.
// Plain #defines only: windres reads this file through the C preprocessor too.
#ifndef QUENRICK_RESOURCE_H
#define QUENRICK_RESOURCE_H

// Statics and group boxes that the code never addresses by an id of their own.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Templates, string and icon.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101         // text of the About item in the main window's system menu
#define IDD_QUENRICK_DIALOG 102  // also the language files' section name for the main window
#define IDD_CALIBRATION 103
#define IDR_MAINFRAME 128  // the application icon
#define IDD_DEVICE_INFO 133
#define IDD_SAVE_SUCCEEDED 134
#define IDD_SAVE_FAILED 135

// System-menu command of the About item; the low four bits of a system command belong to the
// window system, so the value keeps them clear.
#define IDM_ABOUTBOX 0x0010
// The item after it, which opens the touch-accuracy check.
#define IDM_CHECK_CALIBRATION 0x0020

// Main window (IDD_QUENRICK_DIALOG).
#define IDC_CALIBRATION 1000
#define IDC_RESET 1001
#define IDC_VERSION_INFO 1013
#define IDC_TOGGLE_LANGUAGE 1024
#define IDC_PROBE_VALUE 1025  // hidden combo box that receives the connect probe's value

// Device information dialog (IDD_DEVICE_INFO): one value field and one label per item.
#define IDC_CPU_TYPE_VALUE 1004
#define IDC_HARDWARE_TYPE_VALUE 1005
#define IDC_X_LAMP_COUNT_VALUE 1006  // lamps on the bottom edge
#define IDC_Y_LAMP_COUNT_VALUE 1007  // lamps on the left edge
#define IDC_X_FIRST_LAMP_VALUE 1008
#define IDC_Y_FIRST_LAMP_VALUE 1009
#define IDC_FIRMWARE_VERSION_VALUE 1010
#define IDC_PRODUCTION_DATE_VALUE 1011
#define IDC_EXTRA_INFO_VALUE 1012
#define IDC_INFO_OK 1014
#define IDC_CPU_TYPE_LABEL 1015
#define IDC_HARDWARE_TYPE_LABEL 1016
#define IDC_X_LAMP_COUNT_LABEL 1017
#define IDC_Y_LAMP_COUNT_LABEL 1018
#define IDC_X_FIRST_LAMP_LABEL 1019
#define IDC_Y_FIRST_LAMP_LABEL 1020
#define IDC_FIRMWARE_VERSION_LABEL 1021
#define IDC_PRODUCTION_DATE_LABEL 1022
#define IDC_EXTRA_INFO_LABEL 1023

// Reset succeeded (IDD_SAVE_SUCCEEDED).
#define IDC_SAVE_MESSAGE 1026
#define IDC_SAVE_OK 1027

// Reset failed (IDD_SAVE_FAILED). Its OK button shares its number with the main window's
// language switch; they live in different dialogs. Its message has no id of its own and is
// the dialog's only IDC_STATIC control, which is how the code reaches it.
#define IDC_SAVE_FAILED_OK 1024
#define IDC_SAVE_FAILED_MESSAGE IDC_STATIC

#endif
