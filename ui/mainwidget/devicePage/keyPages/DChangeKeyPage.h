#pragma once

#include "KeyAssignPageFrame.h"
#include "core/WindowsHookInterface.h"

#include <QMap>
#include <QString>
#include <QWidget>

class MainHidInterFace;
class xmlInterface;

namespace Ui {
class DChangeKeyPage;
}

// Gives the selected key the function of another key. The replacement is
// captured, not typed: from the keyboard's own key report or from a click on
// the on-screen keyboard, both handed in by the device control while the
// entry field has the focus. Meanwhile the low-level hooks run, only to keep
// the keystrokes made for the capture from every window.
class DChangeKeyPage : public QWidget
{
    Q_OBJECT
public:
    explicit DChangeKeyPage(QWidget* parent = nullptr);
    ~DChangeKeyPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void setKeyNameMap(QMap<int, QString> keyNames);
    // Shows the key's stored remap; it is not pending, so OK alone writes
    // nothing.
    void loadKeySetting();
    void saveKeySetting();

    // A key report of the keyboard (command 0x04): byte 6 the modifier bits,
    // byte 8 the first pressed usage. A report shorter than 9 bytes is
    // ignored.
    void captureKeyReport(unsigned char* data, int length);
    // Takes the key of a HID usage as the pending replacement.
    void captureKey(int keyDec);

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigChangKeyOrCombinationKeyFocusIn(bool isFocus);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    Ui::DChangeKeyPage* ui;
    KeyAssignPageFrame m_frame;
    WindowsHookInterface m_hook;
    bool m_hooksStarted = false;
    int m_pendingUsage = -1;
    bool m_entryFocus = false;
    QMap<int, QString> m_keyNames;
};
