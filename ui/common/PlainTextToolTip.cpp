#include "ui/common/PlainTextToolTip.h"

namespace PlainTextToolTip {

QString of(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Escaped inside an explicit rich-text paragraph that keeps blanks and
    // line breaks as they are.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped()
        + QStringLiteral("</p>");
}

} // namespace PlainTextToolTip
