#include "ui/common/CbNotice.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScreen>

#include <algorithm>

namespace {

// Width added to the text's width: room for the rounded ends.
const int kHorizontalPadding = 36;
// A press this close to the left edge is not passed on to the widget below.
const int kPassThroughEdge = 5;
// Step of the search for a place that covers no control, and the room the
// toast leaves around a control.
const int kPlaceStep = 4;
const int kControlMargin = 4;

// What a user reads or works with; a toast over one would hide what it
// reports on. Grounds, frames and lists around them may be covered.
bool isControl(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

bool coversAny(const QRect& rect, const QVector<QRect>& controls)
{
    for (const QRect& control : controls) {
        if (rect.intersects(control))
            return true;
    }
    return false;
}

// Moved by the least amount that keeps the rectangle inside the area (its
// top-left corner wins when it is larger than the area).
QRect keptInside(QRect rect, const QRect& area)
{
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

// The nearest top-left corner (to the wanted one) for a rectangle of the
// wanted size that lies inside the area and meets none of the obstacles.
// The best place either keeps the wanted top or touches an obstacle or the
// area with its top or bottom edge, so only those tops are tried; in each
// the nearest free left is found among the gaps between blocked spans.
bool nearestFreePlace(const QRect& wanted, const QRect& area, const QVector<QRect>& obstacles, QPoint* topLeft)
{
    const int width = wanted.width();
    const int height = wanted.height();
    const int minLeft = area.left();
    const int maxLeft = area.right() - width + 1;
    const int minTop = area.top();
    const int maxTop = area.bottom() - height + 1;
    if (maxLeft < minLeft || maxTop < minTop)
        return false;

    QVector<int> tops = {qBound(minTop, wanted.top(), maxTop), minTop, maxTop};
    for (const QRect& obstacle : obstacles)
        tops << obstacle.bottom() + 1 << obstacle.top() - height;

    bool found = false;
    qint64 bestDistance = 0;
    for (const int top : qAsConst(tops)) {
        if (top < minTop || top > maxTop)
            continue;
        // Lefts at which the rectangle would meet an obstacle of this band.
        QVector<QPair<int, int>> blocked;
        for (const QRect& obstacle : obstacles) {
            if (obstacle.top() <= top + height - 1 && obstacle.bottom() >= top)
                blocked.append(qMakePair(obstacle.left() - width + 1, obstacle.right()));
        }
        std::sort(blocked.begin(), blocked.end());
        const int wantedLeft = qBound(minLeft, wanted.left(), maxLeft);
        QVector<int> lefts = {wantedLeft};
        // The free lefts nearest to the wanted one lie just outside the
        // merged span that holds it.
        for (int i = 0; i < blocked.size();) {
            int first = blocked.at(i).first;
            int last = blocked.at(i).second;
            for (++i; i < blocked.size() && blocked.at(i).first <= last + 1; ++i)
                last = qMax(last, blocked.at(i).second);
            if (wantedLeft >= first && wantedLeft <= last) {
                lefts = {first - 1, last + 1};
                break;
            }
        }
        for (const int left : qAsConst(lefts)) {
            if (left < minLeft || left > maxLeft)
                continue;
            const qint64 dx = left - wanted.left();
            const qint64 dy = top - wanted.top();
            const qint64 distance = dx * dx + dy * dy;
            if (!found || distance < bestDistance) {
                found = true;
                bestDistance = distance;
                *topLeft = QPoint(left, top);
            }
        }
    }
    return found;
}

} // namespace

CbNotice::CbNotice(QWidget* parent)
    : QWidget(parent)
    , m_height(40)
    , m_holdTime(1300)
    , m_fadeTime(1000)
{
    m_owner = parent;
    if (parent) {
        // Lent to the window, the toast still goes with its page.
        connect(parent, &QObject::destroyed, this, &QObject::deleteLater);
        parent->installEventFilter(this);
        // The toast is a child, so its centre is in the parent's coordinates:
        // the parent's own position is not added.
        m_defaultCenter = QPoint(parent->width() / 2, parent->height() * 2 / 3);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect screenRect = screen ? screen->geometry() : QRect();
        const QPoint desktopOrigin = screen ? screen->virtualGeometry().topLeft() : QPoint();
        m_defaultCenter = QPoint(screenRect.width() / 2, screenRect.height() * 2 / 3) + desktopOrigin;
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    m_textColor = QColor(255, 49, 53, 255);
    m_backgroundColor = QColor(25, 25, 25, 200);

    m_opacityEffect = new QGraphicsOpacityEffect(this);
    QFont widgetFont = font();
    widgetFont.setPixelSize(20);
    setFont(widgetFont);
    setGraphicsEffect(m_opacityEffect);
    m_opacityEffect->setOpacity(1);

    m_animation = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    m_animation->setEasingCurve(QEasingCurve::Linear);

    connect(m_animation, &QPropertyAnimation::finished, this, &CbNotice::onHideAnimotionFinish);
    hide();
}

void CbNotice::setFontPixelSize(int pixelSize)
{
    QFont widgetFont = font();
    widgetFont.setPixelSize(pixelSize);
    setFont(widgetFont);
    update();
}

void CbNotice::showNoticeAgain()
{
    hide();
    setFixedSize(sizeForText());
    placeAndRun(m_defaultCenter);
}

void CbNotice::showNotice(const QString& text)
{
    showNoticeAt(text, QPoint());
}

void CbNotice::showNoticeAt(const QString& text, const QPoint& centre)
{
    hide();
    m_text = text;
    setFixedSize(sizeForText());
    placeAndRun(centre.isNull() ? m_defaultCenter : centre);
}

QSize CbNotice::sizeForText() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + kHorizontalPadding, m_height);
}

QVector<QRect> CbNotice::controlsOf(const QWidget* widget, const QWidget* frame) const
{
    QVector<QRect> controls;
    const QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    for (const QWidget* child : widgets) {
        if (child == this || !child->isVisible() || !isControl(child) || child->window() != widget->window())
            continue;
        // Only what shows: a control scrolled out of its list is not covered.
        const QRect shown = child->visibleRegion().boundingRect();
        if (!shown.isEmpty())
            controls.append(shown.translated(child->mapTo(frame, QPoint(0, 0)))
                                .adjusted(-kControlMargin, -kControlMargin, kControlMargin, kControlMargin));
    }
    return controls;
}

bool CbNotice::placeInOwner(const QRect& wanted, QPoint* topLeft) const
{
    const QRect area = m_owner->rect();
    if (wanted.width() > area.width() || wanted.height() > area.height())
        return false;
    const QRect inside = keptInside(wanted, area);
    const QVector<QRect> controls = controlsOf(m_owner, m_owner);
    if (!coversAny(inside, controls)) {
        *topLeft = inside.topLeft();
        return true;
    }
    // The nearest place above or below that covers nothing.
    for (int offset = kPlaceStep; offset < area.height(); offset += kPlaceStep) {
        for (const int direction : {1, -1}) {
            const QRect candidate = inside.translated(0, direction * offset);
            if (area.contains(candidate) && !coversAny(candidate, controls)) {
                *topLeft = candidate.topLeft();
                return true;
            }
        }
    }
    return false;
}

QPoint CbNotice::placeInWindow(const QRect& wanted) const
{
    const QWidget* window = m_owner->window();
    const QRect area = window->rect();
    QPoint topLeft;
    if (nearestFreePlace(wanted, area, controlsOf(window, window), &topLeft))
        return topLeft;
    if (nearestFreePlace(wanted, area, controlsOf(m_owner, window), &topLeft))
        return topLeft;
    return keptInside(wanted, area).topLeft();
}

void CbNotice::setHost(QWidget* host)
{
    if (parentWidget() == host)
        return;
    setParent(host);
    // The font may follow the new host's: measured again.
    setFixedSize(sizeForText());
}

QRect CbNotice::centredOn(const QPoint& centre) const
{
    return QRect(QPoint(centre.x() - width() / 2, centre.y() - height() / 2), size());
}

void CbNotice::place(const QPoint& centre)
{
    QWidget* owner = m_owner;
    QPoint topLeft;
    if (!owner || !owner->isVisible()) {
        setHost(owner);
        move(centredOn(centre).topLeft());
    } else if (placeInOwner(centredOn(centre), &topLeft)) {
        setHost(owner);
        move(topLeft);
    } else if (owner->isWindow()) {
        // Nowhere else to go: whole inside the owner at least.
        move(keptInside(centredOn(centre), owner->rect()).topLeft());
    } else {
        // Lent to the window: a child is cut at its parent's edge.
        QWidget* window = owner->window();
        setHost(window);
        move(placeInWindow(centredOn(owner->mapTo(window, centre))));
    }
}

void CbNotice::placeAndRun(const QPoint& centre)
{
    place(centre);

    if (m_animation->state() != QAbstractAnimation::Stopped)
        m_animation->stop();
    show();
    raise();
    activateWindow();
    m_opacityEffect->setOpacity(1);

    // The effect clamps opacity to 1, so a start value above 1 holds the toast
    // fully opaque until the animated value falls below 1: with the defaults
    // 2.3 -> 0 over 2300 ms is 1300 ms opaque, then a 1000 ms linear fade.
    const int total = m_holdTime + m_fadeTime;
    m_animation->setStartValue(total / 1000.0);
    m_animation->setDuration(total);
    m_animation->setEndValue(m_fadeTime <= 0 ? 1.0 : 0.0);
    m_animation->start();
    update();
}

void CbNotice::onHideAnimotionFinish()
{
    emit sigFinished();
    hide();
}

int CbNotice::cornerRadius() const
{
    if (m_height >= 38)
        return 22;
    if (m_height >= 25)
        return 12;
    return 3;
}

void CbNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Radii beyond half a side are bounded to it, giving semicircular ends.
    QPainterPath shape;
    const int radius = cornerRadius();
    shape.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
    painter.fillPath(shape, m_backgroundColor);

    painter.setPen(QPen(m_textColor));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

bool CbNotice::eventFilter(QObject* watched, QEvent* event)
{
    // A page hidden (another page of the window chosen) hides its toast,
    // also where the toast is lent to the window.
    if (watched == m_owner && event->type() == QEvent::Hide && parentWidget() != m_owner)
        hide();
    return QWidget::eventFilter(watched, event);
}

void CbNotice::mousePressEvent(QMouseEvent* event)
{
    if (event->pos().x() > kPassThroughEdge)
        QWidget::mousePressEvent(event);
    hide();
}
