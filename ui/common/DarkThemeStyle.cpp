#include "ui/common/DarkThemeStyle.h"

#include <QComboBox>
#include <QPainter>
#include <QtMath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>

namespace {

// The theme's thin border lines (buttons, fields).
const QColor kOutline(55, 55, 55);

// Fusion rings an indicator in the window colour darkened by 140 %: this
// window colour gives the grey rgb(175, 175, 175).
const QColor kIndicatorWindow(245, 245, 245);
const QColor kIndicatorGround(45, 45, 45);

void ringIndicator(QPalette* palette)
{
    palette->setColor(QPalette::Window, kIndicatorWindow);
    palette->setColor(QPalette::Base, kIndicatorGround);
}

const int kMnemonicFlags = Qt::TextShowMnemonic | Qt::TextHideMnemonic;

bool isSingleLine(int flags, const QString& text)
{
    return !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'));
}

// A break the line breaker can use: a blank, or text in a script that breaks
// between characters (Chinese).
bool hasBreak(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed) {
        if (c.isSpace() || c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

// A text may be drawn this much smaller than its font before it is shortened.
const qreal kSmallestScale = 0.7;

bool fitsOnOneLine(const QFontMetrics& metrics, const QRect& rect, int mnemonic, const QString& text)
{
    return metrics.size(Qt::TextSingleLine | mnemonic, text).width() <= rect.width();
}

bool fitsOnTwoLines(const QFontMetrics& metrics, const QRect& rect, int flags, const QString& text)
{
    if (!hasBreak(text) || rect.height() < 2 * metrics.height())
        return false;
    const QRect needed = metrics.boundingRect(rect, flags | Qt::TextWordWrap, text);
    return needed.width() <= rect.width() && needed.height() <= rect.height();
}

int pixelSizeOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

} // namespace

DarkThemeStyle::DarkThemeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

bool DarkThemeStyle::isTooWide(const QFontMetrics& metrics, int width, const QString& text)
{
    return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, text).width() > width;
}

DarkThemeStyle::FittedText DarkThemeStyle::fitText(const QFont& font, const QRect& rect, int flags,
                                                  const QString& text)
{
    FittedText fitted{text, flags, font};
    if (text.isEmpty() || rect.width() <= 0 || !isSingleLine(flags, text))
        return fitted;
    const int mnemonic = flags & kMnemonicFlags;
    if (fitsOnOneLine(QFontMetrics(font), rect, mnemonic, text))
        return fitted;
    if (fitsOnTwoLines(QFontMetrics(font), rect, flags, text)) {
        fitted.flags = flags | Qt::TextWordWrap;
        return fitted;
    }

    const int fullSize = pixelSizeOf(font);
    QFont smaller = font;
    for (int size = fullSize - 1; size >= qCeil(fullSize * kSmallestScale); --size) {
        smaller.setPixelSize(size);
        const QFontMetrics metrics(smaller);
        if (fitsOnOneLine(metrics, rect, mnemonic, text)) {
            fitted.font = smaller;
            return fitted;
        }
        if (fitsOnTwoLines(metrics, rect, flags, text)) {
            fitted.font = smaller;
            fitted.flags = flags | Qt::TextWordWrap;
            return fitted;
        }
    }
    fitted.text = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width(), mnemonic);
    return fitted;
}

void DarkThemeStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                  bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    const FittedText fitted = fitText(painter->font(), rect, flags, text);
    if (fitted.font == painter->font()) {
        QProxyStyle::drawItemText(painter, rect, fitted.flags, palette, enabled, fitted.text, textRole);
        return;
    }
    painter->save();
    painter->setFont(fitted.font);
    QProxyStyle::drawItemText(painter, rect, fitted.flags, palette, enabled, fitted.text, textRole);
    painter->restore();
}

void DarkThemeStyle::drawThinOutline(const QStyleOption* option, QPainter* painter) const
{
    painter->save();
    painter->setPen(kOutline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void DarkThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // The drop-down list's container is drawn as a menu by Fusion.
    const bool comboPopup = widget && widget->inherits("QComboBoxPrivateContainer");
    if (element == PE_Frame && !comboPopup) {
        if (option->state & State_Raised)
            return;
        drawThinOutline(option, painter);
        return;
    }
    if (element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) {
        // Fusion rings an indicator in a shade of the window colour, which on
        // the dark ground vanishes; the ring takes the grey of the texts.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton ringed(*button);
            ringIndicator(&ringed.palette);
            QProxyStyle::drawPrimitive(element, &ringed, painter, widget);
        } else {
            QStyleOption ringed(*option);
            ringIndicator(&ringed.palette);
            QProxyStyle::drawPrimitive(element, &ringed, painter, widget);
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DarkThemeStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Fusion draws the rows of a drop-down list with a menu delegate, which
    // knows nothing of the sheets' "QAbstractItemView::item" rules.
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (combo && combo->itemDelegate() && combo->itemDelegate()->inherits("QComboMenuDelegate"))
        combo->setItemDelegate(new QStyledItemDelegate(combo));
}
