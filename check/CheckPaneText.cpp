/*
 * Returns one of two string literals, which the caller must not free.
 */
#include "CheckPaneText.h"

const wchar_t* CheckPaneInstruction(bool chinese) {
    return chinese ? L"请触摸每个目标的中心。按 Esc 键结束检查。"
                   : L"Touch the centre of each target. Escape ends the check.";
}
