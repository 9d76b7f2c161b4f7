#include "ui/mainwidget/devicePage/DDevicePage.h"

DDevicePage::DDevicePage(QWidget* parent)
    : QWidget(parent)
{
    qRegisterMetaType<QList<hidStructInfo>>("QList<hidStructInfo>");
}

DDevicePage::~DDevicePage() = default;

void DDevicePage::setMacroFile(const char* macroFilePath, xmlInterface* xml)
{
    m_macroFilePath = QString::fromUtf8(macroFilePath);
    m_xml = xml;
}

void DDevicePage::retranslate()
{
}

void DDevicePage::setHidDeviceList(const QList<hidStructInfo>& list)
{
    m_hidInfoList = list;
    emit sigHidDeviceListUpdate(m_hidInfoList);
}

void DDevicePage::handleHidDeviceChange(bool isArrival, const QString& interfaceName)
{
    Q_UNUSED(isArrival)
    Q_UNUSED(interfaceName)
}

void DDevicePage::selectFirstDevice()
{
}

void DDevicePage::shutDown()
{
}
