#include "core/QtLinguist.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QMetaEnum>

namespace {

// The locale part of the name of Qt's translation file ("qtbase_zh_CN.qm");
// Qt's texts are English already.
QString qtLocaleName(int language)
{
    switch (language) {
    case QtLinguist::Zh_SM:
        return QStringLiteral("zh_CN");
    case QtLinguist::Zh_TR:
        return QStringLiteral("zh_TW");
    case QtLinguist::Japanese:
        return QStringLiteral("ja");
    case QtLinguist::Korean:
        return QStringLiteral("ko");
    case QtLinguist::Russian:
        return QStringLiteral("ru");
    case QtLinguist::Arabic:
        return QStringLiteral("ar");
    case QtLinguist::Spanish:
        return QStringLiteral("es");
    default:
        return QString();
    }
}

} // namespace

QtLinguist::QtLinguist()
    : m_qtTranslationFolder(QLibraryInfo::location(QLibraryInfo::TranslationsPath))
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
    const bool loaded = m_translator.load(translationFolder() + m_languageFiles.value(language));
    // Qt's texts follow: in the chosen language, or English with the rest.
    loadQtTranslation(loaded ? language : English);
    if (!loaded)
        return false;
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::installTranslator(&m_translator);
    return true;
}

void QtLinguist::loadQtTranslation(int language)
{
    QCoreApplication::removeTranslator(&m_qtTranslator);
    const QString locale = qtLocaleName(language);
    // Without Qt's translations on the system its texts simply stay English.
    if (locale.isEmpty()
        || !m_qtTranslator.load(QStringLiteral("qtbase_") + locale, m_qtTranslationFolder))
        return;
    QCoreApplication::installTranslator(&m_qtTranslator);
}
