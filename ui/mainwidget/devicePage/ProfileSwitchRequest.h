#pragma once

// Makes another profile of the loaded keyboard current (the switch-profile key
// function asks for it; the device page carries it out).
class ProfileSwitchRequest
{
public:
    virtual ~ProfileSwitchRequest() = default;

    virtual void changeProfile(int profileIndex) = 0;
};
