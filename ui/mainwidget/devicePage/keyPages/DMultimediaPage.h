#pragma once

#include "KeyActionRadioTable.h"
#include "KeyAssignPageFrame.h"

#include <QString>
#include <QWidget>

class MainHidInterFace;
class xmlInterface;

namespace Ui {
class DMultimediaPage;
}

// Gives the selected key a media control (volume, mute, play/pause, track, stop), picked from the page's radio buttons.
class DMultimediaPage : public QWidget
{
    Q_OBJECT
public:
    explicit DMultimediaPage(QWidget* parent = nullptr);
    ~DMultimediaPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    // Checks the button of the key's stored MultimediaAction, or the default one.
    void loadKeySetting();
    // Writes the key's item with the given MultimediaAction.
    void saveKeySetting(int action);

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
    Ui::DMultimediaPage* ui;
    KeyAssignPageFrame m_frame;
    KeyActionRadioTable m_actions;
};
