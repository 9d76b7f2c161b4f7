#pragma once

#include <QLocale>
#include <QMap>
#include <QObject>
#include <QTranslator>

// The translation manager: eight interface languages by number, one compiled
// translation file per language in "translation" beside the program. Qt's own
// texts (standard buttons, file dialogs) come from Qt's translations of the
// same language where the system has them.
class QtLinguist : public QObject
{
    Q_OBJECT
public:
    enum Language {
        Zh_SM = 1,
        Zh_TR = 2,
        English = 3,
        Japanese = 4,
        Korean = 5,
        Russian = 6,
        Arabic = 7,
        Spanish = 8
    };
    Q_ENUM(Language)

    QtLinguist();

    int systemLanguage() const;
    bool setLanguage(int language);

    static int languageForLocale(const QLocale& locale);
    static QString translationFolder();
    QString fileNameFor(int language) const { return m_languageFiles.value(language); }

    // Where Qt's own translations are looked for; Qt's installed ones unless
    // set otherwise.
    void setQtTranslationFolder(const QString& folder) { m_qtTranslationFolder = folder; }

private:
    void loadQtTranslation(int language);

    QTranslator m_translator;
    QTranslator m_qtTranslator;
    QString m_qtTranslationFolder;
    QMap<int, QString> m_languageFiles;
};
