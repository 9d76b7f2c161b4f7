#pragma once

#include "ui/mainwidget/devicePage/ProfileSwitchRequest.h"

#include <QList>
#include <functional>

namespace kbtest {

// Records the profile switches asked for and carries them out with the
// test's own function, if it gives one.
class FakeProfileSwitchRequest : public ProfileSwitchRequest
{
public:
    void changeProfile(int profileIndex) override
    {
        requests.append(profileIndex);
        if (onChange)
            onChange(profileIndex);
    }

    QList<int> requests;
    std::function<void(int)> onChange;
};

} // namespace kbtest
