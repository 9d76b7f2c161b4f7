#pragma once

#include "core/platform/TextClipboard.h"

#include <QStringList>

namespace kbtest {

// A clipboard that keeps every text put on it.
class FakeTextClipboard : public TextClipboard
{
public:
    void setText(const QString& text) override { texts.append(text); }
    QString text() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
};

} // namespace kbtest
