#pragma once
// An X server of the test's own, on a display number it picks itself: Xvfb with one screen, or Xorg with
// the dummy video driver, whose several outputs are displays of their own as a desktop's monitors are.
// It is stopped when the object goes.

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

class XServer {
public:
    // Xvfb with one screen of that size in 24-bit colour and a black root window; `extra` are further
    // arguments (e.g. "-dpi", "96").
    static XServer StartXvfb(int width, int height, const std::vector<std::string>& extra = {});
    // Xorg with the given configuration (the dummy driver) and a black root window, its log in `logFile`.
    // Xorg needs the rights a console's X server has: root, or a system that lets the user start one.
    static XServer StartXorg(const std::filesystem::path& configuration, const std::filesystem::path& logFile);

    XServer(XServer&& other) noexcept;
    XServer& operator=(XServer&&) = delete;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // ":N", for DISPLAY.
    const std::string& Display() const { return m_display; }

private:
    XServer(int pid, std::string display) : m_pid(pid), m_display(std::move(display)) {}
    static XServer Start(std::vector<std::string> command);

    int m_pid;
    std::string m_display;
};

}  // namespace e2e
