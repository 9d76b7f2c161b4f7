/*
 * Declares the container that one list load fills. loadCustomEventList reads the profile and calls
 * addCustomEventItem for each assignment, which places the items in m_flowLayout. The two signals
 * pass on item clicks and an empty profile.
 */
#pragma once

#include "core/KeyAssignRecord.h"

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class DCustomEventWidget;
}
class FlowLayout;
class xmlInterface;

// The entries of one load of the custom key list, placed like words in a
// paragraph.
class DCustomEventWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DCustomEventWidget(QWidget* parent = nullptr);
    ~DCustomEventWidget() override;

    void loadCustomEventList(xmlInterface* xml, const char* profileFilePath, int profileIndex,
                             QMap<int, QString> keyNames);
    void addCustomEventItem(KeyAssignRecord record);

signals:
    void sigCustomEventItemMouseClicked(int keyDec, QString keyCharacter);
    void sigCustomEventListIsEmpty();

private:
    Ui::DCustomEventWidget* ui;
    FlowLayout* m_flowLayout;
    QMap<int, QString> m_keyNames;
    // The target of the last switch-profile record read, given to each item added after it.
    QString m_profileName;
    bool m_profileDeleted = false;
};
