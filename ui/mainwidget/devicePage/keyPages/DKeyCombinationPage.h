#pragma once

#include "KeyAssignPageFrame.h"
#include "core/WindowsHookInterface.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class MainHidInterFace;
class xmlInterface;

namespace Ui {
class DKeyCombinationPage;
}

// Gives the selected key a combination of modifiers and one other key,
// stored as "modifier bits,usage". The combination is captured from the
// keyboard's key reports (one modifier and one key, or two modifiers, which
// are not saved) or from clicks on the on-screen keyboard (up to two
// modifiers, completed by the key); both feed the same entry. While the entry
// field has the focus the low-level hooks keep the keystrokes from every
// window.
class DKeyCombinationPage : public QWidget
{
    Q_OBJECT
public:
    explicit DKeyCombinationPage(QWidget* parent = nullptr);
    ~DKeyCombinationPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void setKeyNameMap(QMap<int, QString> keyNames);
    // Shows the key's stored combination; OK alone then writes nothing.
    void loadKeySetting();
    void saveKeySetting();

    // A key report of the keyboard: byte 6 the modifier bits, byte 8 the
    // first pressed usage. A report shorter than 9 bytes is ignored.
    void captureKeyReport(unsigned char* data, int length);
    // A key clicked on the on-screen keyboard.
    void captureKey(int keyDec);

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigChangKeyOrCombinationKeyFocusIn(bool isFocus);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();
    void sigSoftKeyboardClickedKeyReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void startNewEntry();
    void clearCollected();
    void addName(const QString& name);
    bool collectionFull() const;

    Ui::DKeyCombinationPage* ui;
    KeyAssignPageFrame m_frame;
    WindowsHookInterface m_hook;
    bool m_hooksStarted = false;
    QMap<int, QString> m_keyNames;
    bool m_entryFocus = false;
    bool m_entryInProgress = false;
    QStringList m_collectedNames;
    int m_nameCount = 0;
    bool m_keyTaken = false;
    int m_SpeciaKeyDec = 0;
    int m_NormalKeyDec = 0;
};
