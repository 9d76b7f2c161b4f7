#pragma once

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

class CbNotice;
class QSettings;

namespace Ui {
class DSettingsDia;
}

// The settings dialog: language, starting with the session and closing to the
// tray on its General page; product name, version and rights notice on its
// About page. Every change is written at once.
class DSettingsDia : public QDialog
{
    Q_OBJECT
public:
    // Switches the interface language; true when the translation was installed.
    using LanguageSetter = std::function<bool(int language)>;

    explicit DSettingsDia(QWidget* parent = nullptr);
    ~DSettingsDia() override;

    void setFirmwareInfo(QMap<QString, QString> info);

    // The application object's language switch is used unless another one is
    // given (the dialog may live without that application object).
    void setLanguageSetter(LanguageSetter setter);

signals:
    void sigSettingsWindowClose();
    void sigUpdataAllUI();
    void sigUpdateApp();

public slots:
    void onCurIndexChanged(int selIndex);
    void onLickActivited(QString str);
    void on_pushButton_Close_clicked();
    void on_checkBox_AutoStart_clicked();
    void on_checkBox_Minimize_clicked();
    void on_checkBox_Close_clicked();
    void on_pushButton_CheckUpdate_clicked();
    void on_comboBox_Language_currentIndexChanged(QString text);

public:
    void done(int result) override;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void loadAboutInfo();
    void showFirmwareInfo();
    void loadCheckBoxes();
    void fillCombos();
    void selectStoredLanguage();
    int languageIndexFor(const QString& text) const;
    // A key as the settings hold it before a change, to put back a change
    // that could not be saved whole.
    struct StoredKey
    {
        QString key;
        bool present = false;
        QVariant value;
    };
    StoredKey storedKey(const QString& key) const;
    void restore(const StoredKey& stored);
    bool writeFlag(const QString& group, const QString& key, bool flag);
    bool settingsFileIsWritten() const;
    bool writeAutostartEntry(bool autoStart);
    void reportSaved(bool saved);

    Ui::DSettingsDia* ui;
    QString m_strKorean;
    QString m_strRussian;
    QString m_strSpanish;
    QString m_companyLink;
    QString m_configPath;
    QSettings* m_settings = nullptr;
    CbNotice* m_notice = nullptr;
    QMap<QString, QString> m_firmwareInfo;
    LanguageSetter m_languageSetter;
};
