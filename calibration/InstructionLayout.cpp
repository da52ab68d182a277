#include "InstructionLayout.h"

namespace {

constexpr double kInstructionLeftFraction = 0.25;
constexpr double kInstructionWidthFraction = 0.67;
constexpr float kInstructionTopDivisor = 3.0f;

}  // namespace

InstructionBox InstructionBoxFor(uint32_t screenWidth, uint32_t screenHeight) {
    // The products are taken in double precision and then rounded; the top is a division in single precision.
    return InstructionBox{static_cast<float>(screenWidth * kInstructionLeftFraction),
                          static_cast<float>(screenHeight) / kInstructionTopDivisor,
                          static_cast<float>(screenWidth * kInstructionWidthFraction)};
}
