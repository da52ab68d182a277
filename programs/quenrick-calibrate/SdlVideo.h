#pragma once
// The video system for the life of the program: SDL's video and its text rendering, started once and
// ended as the object goes. SDL is told to leave the signals alone (StopSignals has them).

#include "DisplayDescription.h"

#include <memory>
#include <string>
#include <vector>

class SdlVideo {
public:
    // Tries the drivers in order (PreferredVideoDrivers); with none given, SDL's own choice. nullptr when no
    // video system starts, with SDL's reason in `error`.
    static std::unique_ptr<SdlVideo> Start(const std::string& drivers, std::string& error);

    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

    // "x11", "wayland", "kmsdrm", ...
    std::string DriverName() const;
    std::vector<DisplayDescription> Displays() const;

private:
    SdlVideo() = default;
};
