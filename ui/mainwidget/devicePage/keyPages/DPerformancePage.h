#pragma once

#include "KeyAssignPageFrame.h"

#include <QStringList>
#include <QWidget>

namespace Ui {
class DPerformancePage;
}
class CbNotice;

// The game-mode settings of the current profile: which key combinations the
// program blocks while the keyboard reports game mode. Every click is written
// to the profile at once. It also offers the reset of the current profile
// (done by the device control) and the desktop's keyboard settings.
class DPerformancePage : public QWidget
{
    Q_OBJECT
public:
    explicit DPerformancePage(QWidget* parent = nullptr);
    ~DPerformancePage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);

    void loadFeatures();
    // Writes the four boxes; when the profile cannot be changed the boxes
    // show what it holds again and the user is told.
    void saveFeatures();

    // The program (and its arguments) that shows the desktop's keyboard
    // settings: the first one installed of the known desktops' tools, or the
    // one set here; empty when there is none.
    static QStringList keyboardPropertiesCommand();
    static void setKeyboardPropertiesCommand(const QStringList& command);

signals:
    void sigResetoreCurrentProfile();

private slots:
    void on_checkBox_disableALT_TAB_clicked();
    void on_checkBox_disableALT_F4_clicked();
    void on_checkBox_disableSHIFT_TAB_clicked();
    void on_checkBox_disableWindowsKey_clicked();
    void on_pushButton_Restore_clicked();
    void on_pushButton_keyboardProperties_clicked();

private:
    Ui::DPerformancePage* ui;
    KeyAssignPageFrame m_frame;
    CbNotice* m_notice = nullptr;
};
