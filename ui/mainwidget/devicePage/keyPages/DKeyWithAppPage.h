#pragma once

#include "KeyAssignPageFrame.h"

#include <QFileInfo>
#include <QString>
#include <QWidget>

namespace Ui {
class DKeyWithAppPage;
}

// Makes the selected key open a program (or any file) chosen in a file
// dialog. Only a file chosen in the dialog is ever saved; the path box may
// show the key's stored path, which is not saved again by itself.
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

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();

private slots:
    void on_pushButton_selectAppPath_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    static bool isUsableChoice(const QString& path);

    Ui::DKeyWithAppPage* ui;
    KeyAssignPageFrame m_frame;
    QString m_chosenPath;
    QFileInfo m_chosenFile;
};
