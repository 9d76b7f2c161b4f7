#pragma once

#include "core/platform/TextClipboard.h"

#include <QStringList>

#include <functional>

namespace kbtest {

// A clipboard that keeps every text put on it.
class FakeTextClipboard : public TextClipboard
{
public:
    void setText(const QString& text) override
    {
        texts.append(text);
        if (whileSetting)
            whileSetting();
    }
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
    // Called inside setText, on the thread that sets the text.
    std::function<void()> whileSetting;
};

} // namespace kbtest
