#include "core/QtLinguist.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaEnum>

QtLinguist::QtLinguist()
{
    const QMetaEnum languages = QMetaEnum::fromType<Language>();
    for (int i = 0; i < languages.keyCount(); ++i)
        m_languageFiles.insert(languages.value(i), QStringLiteral("%1.qm").arg(QLatin1String(languages.key(i))));
    qDebug() << "--------------------language mapCount:" << m_languageFiles.count();
}

int QtLinguist::languageForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        return locale.country() == QLocale::China ? Zh_SM : Zh_TR;
    case QLocale::Japanese:
        return Japanese;
    case QLocale::Korean:
        return Korean;
    case QLocale::Russian:
        return Russian;
    case QLocale::Spanish:
        return Spanish;
    case QLocale::Arabic:
        return Arabic;
    default:
        return English;
    }
}

int QtLinguist::systemLanguage() const
{
    return languageForLocale(QLocale::system());
}

QString QtLinguist::translationFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translation/");
}

bool QtLinguist::setLanguage(int language)
{
    if (!m_languageFiles.contains(language))
        return false;
    // load() empties the translator first, so a failed load leaves the
    // interface in its source texts rather than in the previous language.
    if (!m_translator.load(translationFolder() + m_languageFiles.value(language)))
        return false;
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::installTranslator(&m_translator);
    return true;
}
