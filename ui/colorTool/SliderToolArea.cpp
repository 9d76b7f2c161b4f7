/*
 * Wraps a horizontal QSlider in a widget that paints a caption above it and a tick scale below it.
 * The slider fills the band from y 20 to 50, the caption the strip above it, and the ticks y 50 to
 * 55. The slider's valueChanged is forwarded as sigValueChanged, so a setValue from code also
 * reaches listeners when the value changes.
 */
#include "ui/colorTool/SliderToolArea.h"

#include <QPainter>
#include <QSlider>

namespace {
const QColor scaleColor(140, 140, 140, 255);

const char* const sliderStyle =
    "QSlider::add-page:Horizontal{background-color: rgb(146, 146, 146);height:8px;border-radius:4px;}"
    "QSlider::sub-page:Horizontal{background-color: rgb(86, 86, 86);height:8px;border-radius:4px;}"
    "QSlider::groove:Horizontal{background:transparent;height:8px;border-radius:4px;}"
    "QSlider::handle:Horizontal{height:16px;width:20px;"
    "border-image: url(:/images/deviceLed/sliderDef.png);margin: -8 0px;}";
} // namespace

SliderToolArea::SliderToolArea(QWidget* parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    m_slider->setMinimum(0);
    // A page step of 1 makes a click on the groove move the handle by a single step.
    m_slider->setPageStep(1);
    m_slider->setStyleSheet(QString::fromLatin1(sliderStyle));
    connect(m_slider, &QSlider::valueChanged, this, &SliderToolArea::sigValueChanged);
}

void SliderToolArea::setMaximum(int maximum)
{
    // The interval count is at least 1, so drawScale never divides by zero; a maximum of 0 still
    // draws the two ticks of one interval.
    m_intervalCount = maximum > 0 ? maximum : 1;
    m_slider->setMaximum(maximum);
    update();
}

void SliderToolArea::setValue(int value)
{
    m_slider->setValue(value);
}

int SliderToolArea::value() const
{
    return m_slider->value();
}

void SliderToolArea::setCaptions(const QString& title, const QString& minCaption, const QString& maxCaption)
{
    m_title = title;
    m_minCaption = minCaption;
    m_maxCaption = maxCaption;
}

void SliderToolArea::resizeEvent(QResizeEvent* event)
{
    m_slider->setGeometry(0, 20, contentsRect().width(), 30);
    QWidget::resizeEvent(event);
}

void SliderToolArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(scaleColor);
    drawScale(painter);
    drawTitle(painter);
    painter.end();
    QWidget::paintEvent(event);
}

void SliderToolArea::drawScale(QPainter& painter)
{
    // This leaves a 10 px margin on the left and 11 px on the right. For example, width 221 with
    // maximum 10 gives step 20 and ticks at x 10, 30, ... 210; any remainder of the division is
    // left on the right.
    const int step = (width() - 21) / m_intervalCount;
    int x = 10;
    for (int i = 0; i <= m_intervalCount; ++i) {
        painter.drawLine(x, 50, x, 55);
        x += step;
    }
}

void SliderToolArea::drawTitle(QPainter& painter)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 80, 25), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
