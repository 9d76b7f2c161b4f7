#pragma once

#include "KeyAssignPageFrame.h"

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class DChangProfilePage;
}
class CbNotice;

// Makes the selected key switch the keyboard to one of the profiles of its
// profile file.
class DChangProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit DChangProfilePage(QWidget* parent = nullptr);
    ~DChangProfilePage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void loadKeySetting();
    // The profile panel changed what the profile file lists while the page
    // may be open: the list is read again. The profile on show stays on show,
    // under its new name when renamed; one deleted leaves none on show, and
    // OK then says it no longer exists.
    void refreshProfileList();

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_comboBox_Profile_currentIndexChanged(const QString& text);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void fillProfileList();
    void selectProfile(int profileIndex);
    // The profile file still holds, at the index, the profile the list shows.
    bool fileHoldsShownProfile(int profileIndex) const;

    Ui::DChangProfilePage* ui;
    CbNotice* m_notice = nullptr;
    KeyAssignPageFrame m_frame;
    QMap<int, QString> m_profileNames;
};
