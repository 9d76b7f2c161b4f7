/*
 * Sets up each on-screen key button. setKeyInfo stores the key and picks its text, glyph or drawn
 * icon, and hovering switches between two style sheets. The icon-font flag is one static value
 * shared by all buttons and is read only when setKeyInfo runs. It must therefore be set before
 * keys receive their info for it to affect them.
 */
#include "SoftKeyboardButCustom.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kApplicationKey = 101;
constexpr int kLeftWindowsKey = 227;
constexpr int kHanjaKey = 145;
constexpr int kHangulKey = 144;
const QChar kDocumentGlyph(0xF15C);
const QChar kWindowsGlyph(0xF17A);

bool& iconFontAvailable()
{
    // This is a function-local static, created on first use and shared by every button.
    static bool available = false;
    return available;
}

} // namespace

const QString SoftKeyboardButCustom::NormalStyle = QStringLiteral(
    "color:#c3c3c3; font: 75 8pt; border-bottom: 1px solid #7F8386; border-radius:3px;"
    "background-color:#4b4b4b;");
const QString SoftKeyboardButCustom::MarkedStyle = QStringLiteral(
    "color:#FF3135; font: 75 8pt; border-bottom: 1px solid #FF3135; border-radius:3px;"
    "background-color:#4b4b4b;");

SoftKeyboardButCustom::SoftKeyboardButCustom(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setStatus(Normal);
}

void SoftKeyboardButCustom::setIconFontAvailable(bool available)
{
    iconFontAvailable() = available;
}

void SoftKeyboardButCustom::setFixedSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // QWidget::setFixedSize is not virtual, so this hides it rather than overriding it. A call
    // through a QWidget pointer leaves m_width and m_height unchanged.
    QToolButton::setFixedSize(width, height);
}

void SoftKeyboardButCustom::setKeyInfo(int keyDec, const QString& keyCharacter)
{
    m_keyDec = keyDec;
    m_keyCharacter = keyCharacter;
    switch (keyDec) {
    case kApplicationKey:
    case kLeftWindowsKey:
        if (iconFontAvailable()) {
            setText(QString(keyDec == kApplicationKey ? kDocumentGlyph : kWindowsGlyph));
        } else {
            setToolButtonStyle(Qt::ToolButtonIconOnly);
            setIcon(drawnKeyIcon(keyDec));
            setText(QString());
        }
        break;
    case kHanjaKey:
        setText(tr("Chinese"));
        break;
    case kHangulKey:
        setText(tr("Korean/English"));
        break;
    default:
        setText(keyCharacter);
        break;
    }
}

void SoftKeyboardButCustom::setStatus(int status)
{
    // Any status other than Marked gives the normal style.
    setStyleSheet(status == Marked ? MarkedStyle : NormalStyle);
}

void SoftKeyboardButCustom::setRestoreOnLeave(bool restore)
{
    m_restoreOnLeave = restore;
}

void SoftKeyboardButCustom::enterEvent(QEvent* event)
{
    setStatus(Marked);
    QToolButton::enterEvent(event);
}

void SoftKeyboardButCustom::leaveEvent(QEvent* event)
{
    // With restore turned off, the button keeps whatever style it had, which is red after a hover.
    if (m_restoreOnLeave)
        setStatus(Normal);
    QToolButton::leaveEvent(event);
}

QIcon SoftKeyboardButCustom::drawnKeyIcon(int keyDec)
{
    const int side = 14;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xc3, 0xc3, 0xc3);
    if (keyDec == kLeftWindowsKey) {
        // Four panes.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // With half = 7 the panes are 5 by 5 at 1 and 8, leaving a 2-pixel gap between them.
        const qreal half = side / 2.0;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                painter.drawRect(QRectF(column * half + 1, row * half + 1, half - 2, half - 2));
    } else {
        // A sheet with lines of text.
        painter.setPen(QPen(ink, 1.2));
        painter.setBrush(Qt::NoBrush);
        // The sheet is 9 by 11, and its three lines lie at y 4.5, 7.5 and 10.5. The half-pixel
        // coordinates centre the thin strokes on pixels.
        painter.drawRect(QRectF(2.5, 1.5, side - 5, side - 3));
        for (int line = 0; line < 3; ++line)
            painter.drawLine(QPointF(4.5, 4.5 + line * 3), QPointF(side - 4.5, 4.5 + line * 3));
    }
    // Ending the painter finishes all drawing before the pixmap is copied into the icon.
    painter.end();
    return QIcon(picture);
}
