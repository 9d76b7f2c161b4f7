#pragma once

#include "ui/common/CbNotice.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

namespace kbtest {

// Whether a toast of the widget (or of one of its children) is on view with
// this text. A toast's width follows its text, which is how the text shown is
// told apart.
inline bool toastShows(const QWidget* owner, const QString& text)
{
    for (const CbNotice* toast : owner->findChildren<CbNotice*>()) {
        if (toast->isVisible()
            && toast->width() == toast->fontMetrics().horizontalAdvance(text) + 36)
            return true;
    }
    return false;
}

} // namespace kbtest
