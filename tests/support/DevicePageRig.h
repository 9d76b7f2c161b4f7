#pragma once

// The device page as the main window sets it up, over simulated keyboards.

#include "core/DDataManager.h"
#include "core/HidListRecord.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kbtest {

// The built-in device list, as the main window reads it at start.
inline bool loadBuiltInDeviceList()
{
    QTemporaryDir folder;
    const QString copy = folder.path() + "/hidList.xml";
    if (!QFile::copy(":/images/configDir/hidList.xml", copy))
        return false;
    QList<HidListRecord> records;
    xmlInterface().SelectHidList(copy.toUtf8().constData(), &records);
    QStringList names;
    QMap<QString, QString> likeNames;
    QMap<QString, int> keyNumbers;
    for (const HidListRecord& record : records) {
        names << QString::fromLatin1(record.hidName);
        likeNames.insert(names.last(), QString::fromUtf8(record.likeName));
        keyNumbers.insert(names.last(), record.keyNum);
    }
    DDataManager::getInstance()->setHidNameList(names);
    DDataManager::getInstance()->setHidLikeNameMap(likeNames);
    DDataManager::getInstance()->setHidKeyNumMap(keyNumbers);
    return !names.isEmpty();
}

// What the main window does on start and on a device change.
inline QList<hidStructInfo> enumerateKeyboards()
{
    MainHidInterFace enumerator(0, QStringLiteral("mainThread"));
    enumerator.setHidNameList(DDataManager::getInstance()->getHidNameList());
    enumerator.getuUsbHidDeviceList();
    return enumerator.getHidStructInfoList();
}

struct DevicePageRig
{
    DevicePageRig()
        : macroFile(DDataManager::getInstance()->getUserConfigPath().toUtf8() + "/velmarMacro.xml")
        , enumerator(0, QStringLiteral("mainThread"))
    {
        enumerator.setHidNameList(DDataManager::getInstance()->getHidNameList());
        page = std::make_unique<DDevicePage>();
        page->setMacroFile(macroFile.constData(), &store);
    }
    // The main window's enumeration, on its one enumeration link.
    QList<hidStructInfo> enumerate()
    {
        enumerator.getuUsbHidDeviceList();
        return enumerator.getHidStructInfoList();
    }
    // The keyboards plugged now, handed to the page as at start; true when
    // one of them was selected.
    bool loadKeyboards()
    {
        page->setHidDeviceList(enumerate());
        return page->currentHid() != nullptr;
    }
    void deviceChange(bool isArrival)
    {
        page->setHidDeviceList(enumerate());
        page->handleHidDeviceChange(isArrival, QString());
    }
    QByteArray macroFile;
    xmlInterface store;
    MainHidInterFace enumerator;
    std::unique_ptr<DDevicePage> page;
};

} // namespace kbtest
