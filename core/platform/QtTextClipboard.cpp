/*
 * Puts text on the clipboard rather than the selection, through one instance built on first use.
 */
#include "core/platform/QtTextClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void QtTextClipboard::setText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

QtTextClipboard* QtTextClipboard::instance()
{
    static QtTextClipboard clipboard;
    return &clipboard;
}
