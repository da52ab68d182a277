#include "PaddedHidInterface.h"

#include "SystemErrors.h"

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

void PaddedHidInterface::SetFeature(const uint8_t* report, size_t length) {
    if (m_abandoned.load()) {
        m_lastCallError.store(m_abandonedError);
        return;
    }
    std::vector<uint8_t> padded = SystemBuffer(report, length, DeclaredFeatureLength());
    m_lastCallError.store(SendFeatureBuffer(padded.data(), padded.size()));
}

bool PaddedHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    if (m_abandoned.load()) {
        m_lastCallError.store(m_abandonedError);
        return false;
    }
    const size_t declaredLength = DeclaredFeatureLength();
    if (declaredLength != 0 && declaredLength < length) {
        m_lastCallError.store(m_refusedError);  // what the system says of a request it cannot serve
        return false;
    }
    // A copy, so that a failed read leaves the caller's buffer exactly as it was.
    std::vector<uint8_t> report = SystemBuffer(buffer, length, declaredLength);
    const uint32_t error = ReadFeatureBuffer(report.data(), report.size());
    m_lastCallError.store(error);
    if (error != kErrorSuccess) return false;
    std::copy_n(report.begin(), length, buffer);
    return true;
}
