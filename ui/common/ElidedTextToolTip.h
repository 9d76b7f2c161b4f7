#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Shows the whole text of a label, button or drop-down as its tool tip while
// the style draws that text shortened (`DarkThemeStyle`). A widget with a tool
// tip of its own keeps it. Installed once on the application.
class ElidedTextToolTip : public QObject
{
    Q_OBJECT
public:
    explicit ElidedTextToolTip(QObject* parent = nullptr);

    // The text the widget shows shortened, or an empty string when the widget
    // shows its whole text (or has none).
    static QString hiddenText(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
