#pragma once

#include <QPalette>

class QApplication;

// The program's dark look for everything its own sheets do not draw: system
// dialogs (files, questions), message boxes, menus, the tray menu, drop-down
// lists and tool tips inherit the application palette, and the style
// (`DarkThemeStyle`) draws frames and texts to fit the dark forms.
class DarkTheme
{
public:
    // Style, palette and the tool tips of shortened texts, for the whole
    // application. Called once, before the first window is built.
    static void apply(QApplication* application);

    // The theme's colours as a palette: panel grounds rgb(35, 35, 35), button
    // ground rgb(40, 40, 40), grey text rgb(195, 195, 195), accent rgb(255, 49, 53).
    static QPalette palette();
};
