#pragma once

#include "KeyAssignPageFrame.h"

#include <QFileInfo>
#include <QString>
#include <QWidget>

namespace Ui {
class DKeyWithAppPage;
}

// Makes the selected key open a program (or any file) chosen in a file
// dialog. OK saves the path the page shows: the key's stored path after a
// load, or the file chosen since.
class DKeyWithAppPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPathBytes = int(sizeof(KeyAssignRecord::Value)) - 1;

    explicit DKeyWithAppPage(QWidget* parent = nullptr);
    ~DKeyWithAppPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void loadKeySetting();

    // The folder the file dialog opens in.
    static QString startFolder();
    // Whether a path from the dialog may be kept: an existing file named by
    // its absolute path, short enough to be stored whole.
    static bool isUsableChoice(const QString& path);

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_pushButton_selectAppPath_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void showPath(const QString& path);

    Ui::DKeyWithAppPage* ui;
    KeyAssignPageFrame m_frame;
    QString m_chosenPath;
    QFileInfo m_chosenFile;
};
