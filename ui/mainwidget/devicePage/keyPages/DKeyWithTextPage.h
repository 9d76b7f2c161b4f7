#pragma once

#include "KeyAssignPageFrame.h"

#include <QString>
#include <QWidget>

namespace Ui {
class DKeyWithTextPage;
}
class CbNotice;

// Gives the selected key a text, which the device control types (by pasting)
// whenever the key is pressed.
class DKeyWithTextPage : public QWidget
{
    Q_OBJECT
public:
    // The most bytes of UTF-8 a key item's Value can carry to its readers.
    static constexpr int kMaxTextBytes = int(sizeof(KeyAssignRecord::Value)) - 1;

    explicit DKeyWithTextPage(QWidget* parent = nullptr);
    ~DKeyWithTextPage() override;

    void retranslate();
    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, QString keyCharacter);
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);
    void loadKeySetting();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sigShoudUpdateKeyboard(int keyDec);
    void sigClickedCancel();
    void sigCustomKeyInfoSaveSuccessful();
    // OK wrote nothing (the profile file or the profile could not be changed).
    void sigCustomKeyInfoSaveFailed();

private slots:
    void on_textEdit_keyText_textChanged();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    Ui::DKeyWithTextPage* ui;
    KeyAssignPageFrame m_frame;
    QString m_currentText;
    CbNotice* m_notice;
};
