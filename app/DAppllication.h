#pragma once

#include "app/QtSingleApplication.h"

class DLoginWidget;
class DMainWidget;
class QtLinguist;
class QSettings;

// The application object. Its constructor performs the whole start-up up to
// and including the main window, before the event loop runs.
class DAppllication : public QtSingleApplication
{
    Q_OBJECT
public:
    DAppllication(const QString& id, int& argc, char** argv);
    ~DAppllication() override;

    static DAppllication* instance();
    Q_INVOKABLE bool setLanguage(int language);

    static QString userConfigFilePath();

public slots:
    void onLoginFinished(bool bok);

private:
    QtLinguist* linguist();
    int chooseLanguage();
    void writeLanguageBack(int language);
    bool startsHiddenInTray() const;

    DLoginWidget* m_loginWidget = nullptr;
    DMainWidget* m_mainWidget = nullptr;
    QtLinguist* m_linguist = nullptr;
    QSettings* m_languageSettings = nullptr;
};
