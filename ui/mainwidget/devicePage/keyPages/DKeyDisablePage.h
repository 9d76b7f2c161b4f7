#pragma once

#include "KeyAssignPageFrame.h"

#include <QString>
#include <QWidget>

namespace Ui {
class DKeyDisablePage;
}

// Makes the selected key do nothing while the current profile is in use.
class DKeyDisablePage : public QWidget
{
    Q_OBJECT
public:
    explicit DKeyDisablePage(QWidget* parent = nullptr);
    ~DKeyDisablePage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void loadKeySetting();

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_checkBox_keyDisable_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    bool writeDisableItem();

    Ui::DKeyDisablePage* ui;
    KeyAssignPageFrame m_frame;
};
