#pragma once

#include <QFont>
#include <QProxyStyle>

// The program's style on a Linux desktop: Fusion, drawn the way the dark
// forms expect.
// - A raised styled panel is only a container: it draws no outline (Fusion
//   would draw a bright one around every frame). A sunken or plain styled
//   panel (text fields, scroll areas) keeps a 1-pixel outline in the theme's
//   dark grey.
// - A one-line text that does not fit its rectangle is wrapped onto a second
//   line when the rectangle has room for it, else shortened with an ellipsis,
//   instead of being cut off at its edges. `ElidedTextToolTip` shows the whole
//   text.
// - Drop-down lists draw their rows with the item delegate that style sheets
//   reach, so the sheets' row rules (height, padding) apply.
class DarkThemeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    DarkThemeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    // How a one-line text is drawn in a rectangle too narrow for it.
    struct FittedText
    {
        QString text;
        int flags;
        QFont font;
    };
    // Unchanged when it fits; else on two lines when it has a break and the
    // rectangle has room for both; else in a font up to 30 % smaller, on
    // one or two lines; else shortened at the right end in the given font.
    static FittedText fitText(const QFont& font, const QRect& rect, int flags, const QString& text);
    // Whether a one-line text is too wide for the given width.
    static bool isTooWide(const QFontMetrics& metrics, int width, const QString& text);

private:
    void drawThinOutline(const QStyleOption* option, QPainter* painter) const;
};
