#pragma once

#include "ui/common/CbNotice.h"

#include <QFontMetrics>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace kbtest {

// A toast's width follows its text: it holds the whole text on one line.
inline bool holdsText(const CbNotice* toast, const QString& text)
{
    return toast->width() == toast->fontMetrics().horizontalAdvance(text) + 36;
}

// The toast on view with this text in the widget's window, or null. A page
// too narrow for a toast lends it to its window, so the window is searched.
inline CbNotice* shownToast(const QWidget* widget, const QString& text)
{
    for (CbNotice* toast : widget->window()->findChildren<CbNotice*>()) {
        if (toast->isVisible() && toast->text() == text && holdsText(toast, text))
            return toast;
    }
    return nullptr;
}

// Whether a toast of the widget's window is on view with this text.
inline bool toastShows(const QWidget* widget, const QString& text)
{
    return shownToast(widget, text) != nullptr;
}

// The widget's rectangle in its window's coordinates.
inline QRect rectInWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Whether the toast shows whole: inside its window and cut by no parent.
inline bool showsWhole(const CbNotice* toast)
{
    return toast->window()->rect().contains(rectInWindow(toast))
        && toast->visibleRegion() == QRegion(toast->rect());
}

} // namespace kbtest
