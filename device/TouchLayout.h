// Where a frame's touch screen collection puts each contact in its input reports, read from the report
// descriptor: the fields a technician needs to see what the frame itself reports (contact id, tip, X and
// Y with their physical extent, the contact count, the scan time) and the feature report that declares
// how many contacts the frame tracks. Pure and portable: bytes in, layout out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One value in a report: its bits after the report id byte, and the range the descriptor gives it.
struct ReportField {
    uint32_t bitOffset = 0;
    uint32_t bitSize = 0;  // 1 to 32
    int64_t logicalMinimum = 0;
    int64_t logicalMaximum = 0;

    // The value in a report's bytes after its id byte, which must hold the field; read as signed when
    // the logical range goes below zero.
    int64_t Read(std::span<const uint8_t> payload) const;
    friend bool operator==(const ReportField&, const ReportField&) = default;
};

// X or Y: the logical range spans the frame's physical extent.
struct TouchAxis {
    ReportField field;
    std::optional<double> extentMm;  // where the descriptor gives a length unit and a physical range

    // Millimetres from the edge at the logical minimum; nullopt without a physical extent.
    std::optional<double> Millimetres(int64_t logical) const;
};

// The fields of one contact slot in a report.
struct ContactFields {
    ReportField tip;
    ReportField id;
    TouchAxis x;
    TouchAxis y;
    std::optional<ReportField> confidence;
    std::optional<ReportField> width;
    std::optional<ReportField> height;
};

// A value in a feature report: the frame's Contact Count Maximum.
struct FeatureField {
    uint8_t reportId = 0;
    size_t reportLength = 0;  // bytes, report id byte included
    ReportField field;

    // The value in a feature report read whole (its id byte first); nullopt when the reply is too short.
    std::optional<int64_t> Read(std::span<const uint8_t> report) const;
};

struct TouchLayout {
    uint8_t reportId = 0;                     // 0: the descriptor declares no report ids, and reports carry no id byte
    size_t reportLength = 0;                  // the input report's bytes, its id byte included where it has one
    std::vector<ContactFields> contacts;      // the slots of one report: one, or several in a hybrid report
    std::optional<ReportField> contactCount;  // of the scan, in its first report; 0 in the others
    std::optional<ReportField> scanTime;
    std::optional<FeatureField> contactCountMaximum;

    // The bytes after the report id: the fields' offsets count from there.
    std::span<const uint8_t> Payload(std::span<const uint8_t> report) const;
};

struct TouchDescriptor {
    std::optional<TouchLayout> layout;
    std::string error;            // why there is no layout: no touch screen collection, or a descriptor at fault
    bool hasTouchScreen = false;  // a touch screen collection was there, whether or not it could be read
};

TouchDescriptor ParseTouchDescriptor(std::span<const uint8_t> descriptor);
