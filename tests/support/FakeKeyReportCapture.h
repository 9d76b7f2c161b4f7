#pragma once

#include "ui/mainwidget/devicePage/KeyReportCapture.h"

#include <QByteArray>
#include <QList>

namespace kbtest {

// A capturing page that keeps a copy of every key report it was given.
class FakeKeyReportCapture : public KeyReportCapture
{
public:
    void captureKeyReport(unsigned char* data, int length) override
    {
        reports.append(QByteArray(reinterpret_cast<const char*>(data), length));
    }

    QList<QByteArray> reports;
};

} // namespace kbtest
