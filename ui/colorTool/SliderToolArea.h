#pragma once

#include <QString>
#include <QWidget>

class QSlider;

// A horizontal slider with a caption above it and one tick per step below it;
// the panel uses one for brightness and one for speed.
class SliderToolArea : public QWidget
{
    Q_OBJECT
public:
    explicit SliderToolArea(QWidget* parent = nullptr);

    void setMaximum(int maximum);
    void setValue(int value);
    void setCaptions(const QString& title, const QString& minCaption, const QString& maxCaption);

    int value() const;
    QSlider* slider() const { return m_slider; }

signals:
    void sigValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawScale(QPainter& painter);
    void drawTitle(QPainter& painter);

    QSlider* m_slider = nullptr;
    int m_intervalCount = 1;
    QString m_title;
    QString m_minCaption;
    QString m_maxCaption;
};
