/*
 * Builds the dark palette from a few shared colours and installs it for the whole application,
 * together with the Fusion-based proxy style and the tool-tip filter for shortened texts.
 * palette() only builds a value; apply() calls it twice, so the application and the tool tips get
 * equal palettes.
 */
#include "ui/common/DarkTheme.h"

#include "ui/common/DarkThemeStyle.h"
#include "ui/common/ElidedTextToolTip.h"

#include <QApplication>
#include <QToolTip>

namespace {

// These values are the same as CustomButton's normal (35), selected (25) and hover (40)
// backgrounds and its red selected caption, so the painted list entries match the palette.
const QColor kPanel(35, 35, 35);
const QColor kDarkPanel(25, 25, 25);
const QColor kButton(40, 40, 40);
const QColor kText(195, 195, 195);
const QColor kDisabledText(110, 110, 110);
const QColor kAccent(255, 49, 53);

} // namespace

QPalette DarkTheme::palette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, kPanel);
    palette.setColor(QPalette::WindowText, kText);
    palette.setColor(QPalette::Base, kPanel);
    palette.setColor(QPalette::AlternateBase, kButton);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::PlaceholderText, kDisabledText);
    palette.setColor(QPalette::Button, kButton);
    palette.setColor(QPalette::ButtonText, kText);
    palette.setColor(QPalette::BrightText, kAccent);
    palette.setColor(QPalette::Highlight, kAccent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, kAccent);
    // darker(120) divides the colour's brightness by 1.2, so visited links are a dimmer red than
    // the accent.
    palette.setColor(QPalette::LinkVisited, kAccent.darker(120));
    palette.setColor(QPalette::ToolTipBase, kDarkPanel);
    palette.setColor(QPalette::ToolTipText, kText);
    // The shades Fusion derives bevels and outlines from.
    palette.setColor(QPalette::Light, QColor(70, 70, 70));
    palette.setColor(QPalette::Midlight, QColor(55, 55, 55));
    palette.setColor(QPalette::Mid, QColor(45, 45, 45));
    palette.setColor(QPalette::Dark, kDarkPanel);
    palette.setColor(QPalette::Shadow, QColor(10, 10, 10));
    // Only the Disabled group of these three text roles changes. Active and inactive texts keep
    // rgb(195, 195, 195); disabled ones drop to rgb(110, 110, 110).
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    }
    // A disabled selection is shown in neutral grey instead of the accent red.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

void DarkTheme::apply(QApplication* application)
{
    // The application takes ownership of the style. The palette is set after the style, so it is
    // this palette that is in force rather than one the style supplies.
    QApplication::setStyle(new DarkThemeStyle);
    QApplication::setPalette(palette());
    // Tool tips hold a palette of their own, so they are given the same one explicitly.
    QToolTip::setPalette(palette());
    // The filter is parented to the application, which deletes it. Installed on the application,
    // it sees the tool-tip events of every widget.
    application->installEventFilter(new ElidedTextToolTip(application));
}
