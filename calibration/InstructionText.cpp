#include "InstructionText.h"

namespace {
constexpr const wchar_t* kParagraphBreak = L"\n\n";
}

const wchar_t* BuiltInInstructions(bool chinese) {
    return chinese ? L"1. 使用触摸笔垂直对准中心圆保持不动.\n\n\t\t\t\t\t2. "
                     L"等待出现下一个中心圆出现后松手,继续重复操作直到退出.\n\n"
                   : L"1. Touch the centre of the TARGET and Hold until TARGET is highlighted.\n\n\t\t\t\t\t"
                     L"2. Touch/Hold all 4 TARGETS as it appears.\n\n";
}

std::wstring ChooseInstructions(bool chinese, const std::wstring& firstParagraph, const std::wstring& secondParagraph) {
    if (firstParagraph.empty() && secondParagraph.empty()) return BuiltInInstructions(chinese);
    return firstParagraph + kParagraphBreak + secondParagraph + kParagraphBreak;
}
