#pragma once
// Screenshots kept as PNG files for people to look at.

#include "harness/bitmap.h"

#include <filesystem>

namespace e2e {

// Writes the bitmap as a PNG file (GDI+'s "image/png" encoder), creating missing folders; throws
// HarnessError when it cannot.
void SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

}  // namespace e2e
