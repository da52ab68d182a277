#include "PaddedHidInterface.h"

#include <algorithm>
#include <vector>

namespace {

// `bytes`, then zeros up to the declared length when that is longer.
std::vector<uint8_t> SystemBuffer(const uint8_t* bytes, size_t length, size_t declaredLength) {
    std::vector<uint8_t> buffer(std::max(length, declaredLength), 0x00);
    std::copy_n(bytes, length, buffer.begin());
    return buffer;
}

}  // namespace

void PaddedHidInterface::Abandon() {
    m_abandoned.store(true);
    CancelCallInFlight();
}

SystemError PaddedHidInterface::SetFeature(const uint8_t* report, size_t length) {
    if (m_abandoned.load()) return m_abandonedError;
    std::vector<uint8_t> padded = SystemBuffer(report, length, DeclaredFeatureLength());
    return SendFeatureBuffer(padded.data(), padded.size());
}

SystemError PaddedHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    if (m_abandoned.load()) return m_abandonedError;
    const size_t declaredLength = DeclaredFeatureLength();
    // What the system says of a request it cannot serve.
    if (declaredLength != 0 && declaredLength < length) return m_refusedError;
    // A copy, so that a failed read leaves the caller's buffer exactly as it was.
    std::vector<uint8_t> report = SystemBuffer(buffer, length, declaredLength);
    SystemError outcome = ReadFeatureBuffer(report.data(), report.size());
    if (outcome.Ok()) std::copy_n(report.begin(), length, buffer);
    return outcome;
}
