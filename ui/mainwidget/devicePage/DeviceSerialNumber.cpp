/*
 * Checks the serial number a keyboard reports and, when it is not 32 ASCII letters and digits,
 * makes a random one and queues it to the keyboard. acceptSerialNumber parses the report, picks
 * the reported or a new number, and hands the result to the link.
 */
#include "ui/mainwidget/devicePage/DeviceSerialNumber.h"

#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"

#include <QDebug>
#include <QUuid>

bool DeviceSerialNumber::isValid(const QString& serialNumber)
{
    if (serialNumber.size() != kLength)
        return false;
    for (const QChar c : serialNumber) {
        const ushort u = c.unicode();
        // Only ASCII ranges count, so a letter outside them, such as an accented one, is refused.
        const bool alphanumeric = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!alphanumeric)
            return false;
    }
    return true;
}

QString DeviceSerialNumber::makeSerialNumber()
{
    // Id128 drops the braces and dashes, leaving 32 hex digits, so every number made here passes
    // isValid.
    return QUuid::createUuid().toString(QUuid::Id128).toLower();
}

QString DeviceSerialNumber::writeNewSerialNumber(MainHidInterFace* link)
{
    const QString serialNumber = makeSerialNumber();
    const HidOutputReport report = HidReportProtocol::writeSerialNumber(serialNumber.toLatin1());
    // With no link the result is -1 and a failure is logged, but the new number is still returned.
    const int result = link ? link->queueReport(report.data(), kHidReportSize) : -1;
    if (result < 0)
        qDebug().noquote() << "USB serial port [Write SN] Failed ...";
    else
        qDebug().noquote() << "USB serial port [Write SN] Successful ...";
    return serialNumber;
}

QString DeviceSerialNumber::acceptSerialNumber(MainHidInterFace* link, const unsigned char* data, int length)
{
    // A null report gives an empty string, which fails isValid, so a new number is written.
    const QString reported = data ? HidReportProtocol::parseSerialNumber(data, length) : QString();
    qDebug().noquote() << "------------------------------------------------------------ onHidSNDataArrived "
                          "------------------------------"
                       << reported << "  SN length:" << reported.size();
    const QString serialNumber = isValid(reported) ? reported : writeNewSerialNumber(link);
    if (link)
        link->setSerialNumber(serialNumber);
    return serialNumber;
}
