#pragma once

#include "KeyAssignPageFrame.h"

#include <QString>
#include <QWidget>

namespace Ui {
class DResetDefaultPage;
}

// Gives the selected key back its own function: OK removes the key's item from
// the current profile and, when the key was the last one playing its macro,
// the profile's bound copy of that macro.
class DResetDefaultPage : public QWidget
{
    Q_OBJECT
public:
    explicit DResetDefaultPage(QWidget* parent = nullptr);
    ~DResetDefaultPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void releaseBoundMacro(xmlInterface::KeyAssignmentEdit& edit) const;

    Ui::DResetDefaultPage* ui;
    KeyAssignPageFrame m_frame;
};
