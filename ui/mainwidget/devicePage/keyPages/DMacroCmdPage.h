#pragma once

#include "KeyAssignPageFrame.h"

#include <QMap>
#include <QString>
#include <QWidget>

namespace Ui {
class DMacroCmdPage;
}
class CbNotice;
class QRadioButton;

// Gives the selected key one of the macros of the macro file and the way it
// plays, and keeps a copy of that macro's events in the profile, which is what
// the key plays.
class DMacroCmdPage : public QWidget
{
    Q_OBJECT
public:
    explicit DMacroCmdPage(QWidget* parent = nullptr);
    ~DMacroCmdPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void loadKeySetting();

    void fillMacroList();
    // The macro editor changed what the macro file lists while the page may
    // be open: the list is read again. The macro on show stays on show, under
    // its new name when renamed; one deleted leaves none on show, and OK then
    // says it no longer exists. Nothing else chosen on the page changes.
    void refreshMacroList();
    // Gives the key the macro (an index of 1 or more, and for PlayTimes a
    // count of 1 or more; anything else writes nothing) and reports the
    // outcome with the page's signals.
    bool saveKeySetting(int playCount, int playMode, int macroIndex);
    // Replaces the profile's copy of the macro by the macro file's events.
    bool bindMacroToKey(int macroIndex);

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_radioButton_playOne_clicked();
    void on_radioButton_playMany_clicked();
    void on_radioButton_playKeyPressRelStop_clicked();
    void on_radioButton_playWhellKeyPress_clicked();
    void on_lineEdit_playMany_textChanged(const QString& text);
    void on_comboBox_Macro_currentIndexChanged(const QString& text);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void setToolTips();
    void choosePlayMode(int mode);
    void showPlayNumber(bool shown);
    bool selectMacro(int macroIndex);
    QRadioButton* radioButtonOf(int mode) const;
    static int playNumberOf(const QString& text);
    // The index of the macro the list shows; 0 (after telling the user why)
    // when it shows none.
    int shownMacroIndex();
    // The macro file still holds, at the index, the macro the list shows.
    bool fileHoldsShownMacro(int macroIndex) const;
    // The macro the list shows was deleted since the list was read: the
    // list is read again and shows none until another is chosen.
    void refuseGoneMacro();
    void replaceBoundCopy(xmlInterface::KeyAssignmentEdit& edit, int macroIndex,
                          const QList<MacroEventRecord>& events) const;

    Ui::DMacroCmdPage* ui;
    CbNotice* m_notice = nullptr;
    KeyAssignPageFrame m_frame;
    QMap<int, QString> m_macroNames;
    int m_macroIndex = 0;
    int m_playCount = 1;
    int m_playMode = 1;
    // The macro on show was deleted and the list has followed: none is on
    // show until another is chosen or the page is loaded again.
    bool m_shownMacroDeleted = false;
};
