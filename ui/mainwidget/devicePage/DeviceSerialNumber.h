#pragma once

#include <QString>

class MainHidInterFace;

// The serial number a keyboard goes by. The program gives every keyboard one
// once; it names the keyboard's device folder, so a number read from the
// keyboard is used only when it is plainly a folder name of ours: exactly 32
// letters and digits. Anything else is replaced by a new number that is
// written to the keyboard.
//
// GUI thread only.
class DeviceSerialNumber
{
public:
    static constexpr int kLength = 32;

    // Exactly 32 characters, each 0-9, A-Z or a-z.
    static bool isValid(const QString& serialNumber);

    // A random UUID as 32 lower-case hexadecimal digits.
    static QString makeSerialNumber();

    // Makes a new number and queues it to the keyboard (report 0x16). The
    // number is returned, and is to be used, whether or not the link took the
    // report: the keyboard's confirmation is not waited for.
    static QString writeNewSerialNumber(MainHidInterFace* link);

    // The keyboard's answer to the serial-number inquiry (a 64-byte report):
    // its number when valid, else a new one written to it. Either way the
    // link remembers the number, and it is returned.
    static QString acceptSerialNumber(MainHidInterFace* link, const unsigned char* data, int length);
};
