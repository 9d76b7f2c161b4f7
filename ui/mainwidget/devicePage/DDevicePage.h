#pragma once

#include "core/hidStructInfo.h"

#include <QList>
#include <QString>
#include <QWidget>

class xmlInterface;

// The device page and, behind it, the device control of the selected keyboard.
class DDevicePage : public QWidget
{
    Q_OBJECT
public:
    explicit DDevicePage(QWidget* parent = nullptr);
    ~DDevicePage() override;

    void setMacroFile(const char* macroFilePath, xmlInterface* xml);
    void retranslate();

    QList<hidStructInfo> getHidDeviceList() const { return m_hidInfoList; }
    void setHidDeviceList(const QList<hidStructInfo>& list);
    void handleHidDeviceChange(bool isArrival, const QString& interfaceName);
    void selectFirstDevice();
    // Ends every thread of the device control before the process ends.
    void shutDown();

    QString macroFilePath() const { return m_macroFilePath; }
    xmlInterface* store() const { return m_xml; }

signals:
    void sigHidDeviceConnectChangingSend();
    void sigHidDeviceListUpdate(QList<hidStructInfo> list);
    void sigHomePageDeviceItemClicked(QString hidPath);
    void sigMacroListHaveChangedSendToDevice(QString macroIndex, QString macroName);

private:
    xmlInterface* m_xml = nullptr;
    QString m_macroFilePath;
    QList<hidStructInfo> m_hidInfoList;
};
