#pragma once

#include <QFont>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class LogCollectClass;

// Process-wide data: the per-user folders, the device list tables filled by the
// main window, the interface fonts and the daily log. Created on first use, on
// the GUI thread, and kept until the process ends.
class DDataManager : public QObject
{
    Q_OBJECT
public:
    static DDataManager* getInstance();

    void writeLog(const QString& text);

    QFont getFont() const;
    QString getDataRoot() const { return m_dataRoot; }
    QString getUserConfigPath() const { return m_userConfigPath; }

    void setHidNameList(const QStringList& names) { m_hidNameList = names; }
    QStringList getHidNameList() const { return m_hidNameList; }
    void setHidLikeNameMap(const QMap<QString, QString>& map) { m_hidLikeNameMap = map; }
    QMap<QString, QString> getHidLikeNameMap() const { return m_hidLikeNameMap; }
    void setHidKeyNumMap(const QMap<QString, int>& map) { m_hidKeyNumMap = map; }
    QMap<QString, int> getHidKeyNumMap() const { return m_hidKeyNumMap; }
    void setUseLocalFont(bool use) { m_useLocalFont = use; }
    bool getUseLocalFont() const { return m_useLocalFont; }

    static QString dataRootLocation();
    // One line in the daily log from a run that ends before its application
    // object stands, without the data manager (whose fonts need that object).
    static void writeLogBeforeStart(const QString& text);
    static QString startStamp();

private:
    DDataManager();
    void loadFonts();

    QString m_dataRoot;
    QString m_userConfigPath;
    QStringList m_hidNameList;
    QMap<QString, QString> m_hidLikeNameMap;
    QMap<QString, int> m_hidKeyNumMap;
    LogCollectClass* m_logCollect = nullptr;
    bool m_useLocalFont = false;
    QFont m_localFont;
    QFont m_defaultFont;
};
