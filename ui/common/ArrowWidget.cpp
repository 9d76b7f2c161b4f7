/*
 * Draws a frameless, always-on-top tool dialog as a dark rounded body plus a triangular arrow,
 * both taken from panelShape. With compositing the window is translucent and has a shadow; without
 * it, updateShapeMask cuts the window to the same path on every resize and arrow move.
 * Deactivation hides the dialog. Between Show and Hide it also filters the whole application, so a
 * press in another window, or the application losing activation, hides it as well.
 */
#include "ui/common/ArrowWidget.h"

#include "core/platform/X11Compositing.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

const int kInset = 15;         // body inset from the pop-up's edges
const int kTopArrowInset = 25; // body top when the arrow is on the top edge
const int kArrowBase = 15;
const int kArrowTip = 7;       // tip's offset from the left end of the base

} // namespace

ArrowWidget::ArrowWidget(int direction, QWidget* parent)
    : QDialog(parent)
    , m_direction(direction)
    , m_translucent(screenHasCompositing())
{
    // Without a compositor a translucent window shows black where it is
    // transparent: the pop-up is then opaque and cut to its shape instead,
    // without the shadow, which would only fall on the cut-away margin.
    if (m_translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowOpacity(0.9);

    if (m_translucent) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(160, 160, 164));
        shadow->setBlurRadius(15);
        setGraphicsEffect(shadow);
    }

    // The dialog filters its own events, so eventFilter sees its Show, Hide and deactivation.
    installEventFilter(this);
}

bool ArrowWidget::isTranslucent() const
{
    return m_translucent;
}

void ArrowWidget::setPopupSize(int width, int height)
{
    setFixedSize(width, height);
}

void ArrowWidget::setArrowX(int arrowX)
{
    m_arrowX = arrowX;
    updateShapeMask();
}

void ArrowWidget::setCenterWidget(QWidget* widget)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    // With the arrow on top, the body starts 25 px down, which keeps the content below the arrow
    // occupying y 15 to 25.
    layout->setContentsMargins(kInset, m_direction == 0 ? kTopArrowInset : kInset, kInset, kInset);
    layout->addWidget(widget);
}

bool ArrowWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            hide();
            break;
        // While shown, watch the whole program: a window manager may refuse
        // to activate the pop-up, and then no deactivation would ever come.
        case QEvent::Show:
            watchApplication(true);
            break;
        case QEvent::Hide:
            watchApplication(false);
            break;
        default:
            break;
        }
    } else if (isVisible()) {
        if (isPressElsewhere(watched, event)
            || (watched == qApp && event->type() == QEvent::ApplicationDeactivate)) {
            hide();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ArrowWidget::isPressElsewhere(QObject* watched, QEvent* event) const
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::NonClientAreaMouseButtonPress)
        return false;
    if (!watched->isWidgetType())
        return false;
    const QWidget* target = static_cast<const QWidget*>(watched);
    // A press on any widget of the pop-up itself leaves it open; a press on a widget of another
    // window hides it.
    return target->window() != this;
}

void ArrowWidget::watchApplication(bool watch)
{
    // The flag keeps installs and removals paired, so a repeated Show or Hide changes nothing.
    if (watch == m_watchingApplication || !qApp)
        return;
    m_watchingApplication = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void ArrowWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    updateShapeMask();
}

void ArrowWidget::updateShapeMask()
{
    if (m_translucent)
        return;
    QRegion region;
    // WindingFill joins the body and the overlapping arrow into one region, and the rounded
    // corners become polygon edges.
    for (const QPolygonF& polygon : panelShape().toFillPolygons())
        region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    setMask(region);
}

void ArrowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(panelShape(), QColor(20, 20, 20, 255));
}

QPainterPath ArrowWidget::panelShape() const
{
    const int w = width();
    const int h = height();
    const int ax = m_arrowX;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    QPolygonF arrow;
    switch (m_direction) {
    case 0:
        // For example, a 200 by 100 window with arrowX 50 gives a body at (15, 25) sized 170 by
        // 60, and an arrow from (50, 25) through the tip (57, 15) to (65, 25).
        path.addRoundedRect(QRectF(kInset, kTopArrowInset, w - 2 * kInset, h - kTopArrowInset - kInset), 5, 5);
        arrow << QPointF(ax, kTopArrowInset) << QPointF(ax + kArrowTip, kInset)
              << QPointF(ax + kArrowBase, kTopArrowInset);
        break;
    case 1:
        path.addRoundedRect(QRectF(kInset, kInset, w - 2 * kInset, h - 2 * kInset), 5, 5);
        // The bottom arrow hangs from the body's lower edge at h - 15 down to the window's bottom
        // edge.
        arrow << QPointF(ax, h - kInset) << QPointF(ax + kArrowTip, h)
              << QPointF(ax + kArrowBase, h - kInset);
        break;
    // Any other direction draws the body alone, with equal insets and no arrow.
    default:
        path.addRoundedRect(QRectF(kInset, kInset, w - 2 * kInset, h - 2 * kInset), 5, 5);
        break;
    }
    if (!arrow.isEmpty())
        path.addPolygon(arrow);
    return path;
}
