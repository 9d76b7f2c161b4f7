/*
 * Paints a tool button's whole face itself: a background shade chosen by the selected and hover
 * states, an icon loaded from a resource path, and a caption. The setters store state and schedule
 * a repaint. Hover is tracked only while the button is unselected.
 */
#include "ui/common/CustomButton.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QColor kSelectedBackground(25, 25, 25);
const QColor kHoverBackground(40, 40, 40);
const QColor kNormalBackground(35, 35, 35);
const QColor kSelectedText(255, 49, 53);
const QColor kNormalText(185, 185, 185);

} // namespace

CustomButton::CustomButton(QWidget* parent)
    : QToolButton(parent)
    , m_iconPath(QStringLiteral(":/images/device/defaultDef.png"))
{
    // The face draws no focus state, and a click on the entry does not take keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void CustomButton::setIconAndText(const QString& iconPath, const QString& text)
{
    m_iconPath = iconPath;
    m_text = text;
    update();
}

void CustomButton::setSelected(bool selected)
{
    m_isSelected = selected;
    // Hover is cleared on either change. A button that is deselected while under the pointer stays
    // unshaded until the pointer leaves and enters again.
    m_isHover = false;
    update();
}

void CustomButton::enterEvent(QEvent* event)
{
    // While the button is selected, the hover flag is left alone, so the hover shade never
    // replaces the selected background.
    if (!m_isSelected) {
        m_isHover = true;
        update();
    }
    QToolButton::enterEvent(event);
}

void CustomButton::leaveEvent(QEvent* event)
{
    if (!m_isSelected) {
        m_isHover = false;
        update();
    }
    QToolButton::leaveEvent(event);
}

// The selected twin of "...Def.png" is "...Sel.png": the three characters
// before the first "." are replaced. A path without room for that is kept.
QString CustomButton::selectedIconPath() const
{
    const int dot = m_iconPath.indexOf(QLatin1Char('.'));
    // Example: ":/images/device/defaultDef.png" has its first "." before "png"; the three
    // characters before it, "Def", become "Sel", giving ":/images/device/defaultSel.png".
    const int start = dot - 3;
    if (dot < 0 || start < 0)
        return m_iconPath;
    QString path = m_iconPath;
    return path.replace(start, 3, QStringLiteral("Sel"));
}

void CustomButton::paintEvent(QPaintEvent*)
{
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_isSelected) {
        painter.fillRect(area, kSelectedBackground);
        // The selected icon is 16 px and the normal one 15 px. Both sit at x 15, y 11 of the
        // widget rather than of the contents rect.
        painter.drawPixmap(QRect(15, 11, 16, 16), QPixmap(selectedIconPath()));
    } else {
        painter.fillRect(area, m_isHover ? kHoverBackground : kNormalBackground);
        painter.drawPixmap(QRect(15, 11, 15, 15), QPixmap(m_iconPath));
    }

    QPen pen = painter.pen();
    pen.setColor(m_isSelected ? kSelectedText : kNormalText);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 9, QFont::Bold));
    // The caption box starts at x 48, right of the icon, and is 130 px wide. The text is drawn
    // straight with the painter, not through the style's drawItemText, so it is clipped at the box
    // and never fitted or shortened.
    painter.drawText(QRect(48, 10, 130, 50), Qt::AlignLeft | Qt::AlignTop, m_text);
}
