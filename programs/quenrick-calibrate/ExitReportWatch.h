#pragma once
// The calibration's frame, watched for its exit command: whether an exit report reached it. A call that
// stalls past the exit limit is abandoned (FrameWorker::End), and every send after it fails, the exit
// command's too: the frame then stays in calibration, which the program has to say.

#include "HidInterface.h"

#include <atomic>
#include <memory>

class ExitReportWatch final : public HidInterface {
public:
    // `exitReached` is raised once a send of the exit report succeeds; it must outlive the watch.
    ExitReportWatch(std::unique_ptr<HidInterface> frame, std::atomic<bool>& exitReached)
        : m_frame(std::move(frame)), m_exitReached(exitReached) {}

    std::optional<uint16_t> VendorId() override { return m_frame->VendorId(); }
    std::optional<HidUsage> TopLevelUsage() override { return m_frame->TopLevelUsage(); }
    SystemError SetFeature(const uint8_t* report, size_t length) override;
    SystemError GetFeature(uint8_t* buffer, size_t length) override { return m_frame->GetFeature(buffer, length); }
    size_t DeclaredFeatureLength() const override { return m_frame->DeclaredFeatureLength(); }
    std::u16string Path() const override { return m_frame->Path(); }
    void Abandon() override { m_frame->Abandon(); }

private:
    const std::unique_ptr<HidInterface> m_frame;
    std::atomic<bool>& m_exitReached;
};
