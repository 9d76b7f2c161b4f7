#pragma once

#include "ui/mainwidget/devicePage/ProfileSwitchRequest.h"

#include <functional>
#include <utility>

// A profile switch carried out by a function of the owner (the device page).
class ProfileSwitchCallback : public ProfileSwitchRequest
{
public:
    explicit ProfileSwitchCallback(std::function<void(int)> change)
        : m_change(std::move(change))
    {
    }
    void changeProfile(int profileIndex) override { m_change(profileIndex); }

private:
    std::function<void(int)> m_change;
};
