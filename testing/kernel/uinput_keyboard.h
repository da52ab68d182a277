// A keyboard made through the kernel's uinput: its key presses reach programs through the kernel's own
// input stack (evdev), as a keyboard on USB does.
#pragma once

#include <vector>

class UinputKeyboard {
public:
    // Creates the device with the keys it presses (KEY_...); throws std::runtime_error when /dev/uinput
    // cannot.
    explicit UinputKeyboard(const std::vector<int>& keys);
    ~UinputKeyboard();  // removes the device
    UinputKeyboard(const UinputKeyboard&) = delete;
    UinputKeyboard& operator=(const UinputKeyboard&) = delete;

    // One of its keys pressed and let go.
    void Press(int key);

private:
    void Emit(int type, int code, int value);

    int m_fd = -1;
};
