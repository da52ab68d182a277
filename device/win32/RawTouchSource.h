// The frame's touch reports on Windows, which keeps a touch screen's collection to itself but hands its
// input reports to a window registered for them (raw input). The source's window is message-only, made
// and destroyed by the source's owner on its own thread, which must pump messages: the reports arrive as
// messages to that thread, and no thread of the source's own touches the frame.
#pragma once

#include "TouchBackend.h"

#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

class RawTouchSource : public TouchSource {
public:
    // Listens for the touch screen of the frame whose HID interface discovery found at `framePath`; tells
    // the feed what it found, or why it found nothing, before it returns.
    RawTouchSource(const std::u16string& framePath, TouchFeed& feed);
    ~RawTouchSource() override;  // stops listening and destroys the window
    RawTouchSource(const RawTouchSource&) = delete;
    RawTouchSource& operator=(const RawTouchSource&) = delete;

    bool Listening() const override { return m_registered; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Start(const std::u16string& framePath);
    bool Fail(std::string what, DWORD error);
    void Receive(HRAWINPUT input);
    void Removed(HANDLE device);

    TouchFeed& m_feed;
    HWND m_window = nullptr;
    HANDLE m_device = nullptr;  // the frame's touch screen, as raw input names it; nullptr once it is gone
    bool m_reportsCarryNoId = false;
    bool m_registered = false;
    std::vector<BYTE> m_input;  // the last message's raw input, kept to spare an allocation per report
};
