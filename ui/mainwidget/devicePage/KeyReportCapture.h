#pragma once

// An assignment page that takes keys from the keyboard's key reports while it
// is the open page (the remap and the combination page).
class KeyReportCapture
{
public:
    virtual ~KeyReportCapture() = default;

    // The whole input report 0x04, borrowed for the call.
    virtual void captureKeyReport(unsigned char* data, int length) = 0;
};
