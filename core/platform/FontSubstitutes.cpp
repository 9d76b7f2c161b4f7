/*
 * Registers process-wide QFont substitution lists, which are consulted whenever a named family is
 * not installed.
 */
#include "core/platform/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutes()
{
    // The families are tried in order: WenQuanYi Micro Hei first, then DejaVu Sans when it is
    // absent.
    const QStringList chinese{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"), chinese);
    QFont::insertSubstitutions(QString::fromUtf8("微软雅黑"), chinese);
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}
