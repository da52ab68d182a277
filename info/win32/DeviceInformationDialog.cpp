/*
 * Fills the dialog's labels as it opens and its values when the information string arrives.
 * OnInitDialog sets the texts and, for English, the label font, then starts the query;
 * ShowInformation later decodes the string it is handed and writes the values. Both passes run
 * over kFields, whose rows tie each decoded field's position to its value control, label control
 * and label text.
 */
#include "DeviceInformationDialog.h"

#include "DeviceInfoFields.h"
#include "resource.h"

#include <string>

namespace {

struct InfoField {
    int valueId;
    int labelId;
    TextId label;
};

// In the order of the decoded fields.
constexpr InfoField kFields[kDeviceInfoFieldCount] = {
    {IDC_CPU_TYPE_VALUE, IDC_CPU_TYPE_LABEL, TextId::CpuTypeLabel},
    {IDC_HARDWARE_TYPE_VALUE, IDC_HARDWARE_TYPE_LABEL, TextId::HardwareTypeLabel},
    {IDC_X_LAMP_COUNT_VALUE, IDC_X_LAMP_COUNT_LABEL, TextId::XLampCountLabel},
    {IDC_Y_LAMP_COUNT_VALUE, IDC_Y_LAMP_COUNT_LABEL, TextId::YLampCountLabel},
    {IDC_X_FIRST_LAMP_VALUE, IDC_X_FIRST_LAMP_LABEL, TextId::XFirstLampLabel},
    {IDC_Y_FIRST_LAMP_VALUE, IDC_Y_FIRST_LAMP_LABEL, TextId::YFirstLampLabel},
    {IDC_FIRMWARE_VERSION_VALUE, IDC_FIRMWARE_VERSION_LABEL, TextId::FirmwareVersionLabel},
    {IDC_PRODUCTION_DATE_VALUE, IDC_PRODUCTION_DATE_LABEL, TextId::ProductionDateLabel},
    {IDC_EXTRA_INFO_VALUE, IDC_EXTRA_INFO_LABEL, TextId::ExtraInfoLabel},
};

// Positive, so CreateFontW takes it as the cell height, internal leading included; a negative
// value would ask for a character height.
constexpr int kLabelFontHeight = 16;
constexpr const wchar_t* kLabelFontFace = L"Arial";

}  // namespace

BEGIN_MESSAGE_MAP(DeviceInformationDialog, COkDialog)
    ON_BN_CLICKED(IDC_INFO_OK, &DeviceInformationDialog::OnBnClickedOk)
END_MESSAGE_MAP()

DeviceInformationDialog::DeviceInformationDialog(BuiltInLanguage language, std::function<void()> startQuery)
    : COkDialog(IDD_DEVICE_INFO), m_language(language), m_startQuery(std::move(startQuery)) {}

BOOL DeviceInformationDialog::OnInitDialog() {
    ApplyTexts();
    // The Chinese labels keep the template's font, which has their glyphs.
    if (m_language == BuiltInLanguage::English()) ApplyLabelFont();
    // Comes after the texts and the font, so an answer arriving during this call already finds a
    // labelled dialog with its value controls in place.
    m_startQuery();
    return COkDialog::OnInitDialog();
}

void DeviceInformationDialog::ApplyTexts() {
    SetWindowText(m_language.Text(TextId::InformationCaption));
    for (const InfoField& field : kFields) SetDlgItemText(field.labelId, m_language.Text(field.label));
}

void DeviceInformationDialog::ApplyLabelFont() {
    // A second call reuses the font: a reset would delete the one the labels still draw with.
    if (!m_labelFont) {
        m_labelFont.reset(::CreateFontW(kLabelFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        FF_SWISS | DEFAULT_PITCH, kLabelFontFace));
    }
    for (const InfoField& field : kFields)
        ::SendMessageW(GetDlgItem(field.labelId), WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.get()), TRUE);
}

void DeviceInformationDialog::ShowInformation(const std::u16string& information) const {
    const std::optional<DeviceInfoFields> fields = DecodeDeviceInfo(information);
    if (!fields) return;
    for (size_t i = 0; i < kDeviceInfoFieldCount; ++i) {
        // Widens one char at a time without a code page, which keeps ASCII text as it is.
        const std::wstring text((*fields)[i].begin(), (*fields)[i].end());
        SetDlgItemText(kFields[i].valueId, text.c_str());
    }
}
