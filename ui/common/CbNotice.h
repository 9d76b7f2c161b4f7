#pragma once

#include "ui/common/CbNoticeInterface.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The toast: a dark pill with red text painted over its owning page. It stays
// opaque for the hold time, fades out over the fade time, then hides itself.
class CbNotice : public QWidget, public CbNoticeInterface
{
    Q_OBJECT
public:
    explicit CbNotice(QWidget* parent);

    void setFontPixelSize(int pixelSize);
    // The text shown last.
    QString text() const { return m_text; }

public slots:
    void showNoticeAgain() override;
    void showNotice(const QString& text) override;
    void showNoticeAt(const QString& text, const QPoint& centre) override;

signals:
    void sigFinished();

private slots:
    void onHideAnimotionFinish();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize sizeForText() const;
    void placeAndRun(const QPoint& centre);
    // Where the toast goes for a wanted centre: there, moved inside the owner
    // so that it is never cut, and moved up or down to the nearest place that
    // covers none of the owner's controls (when there is such a place).
    QPoint placeFor(const QPoint& centre) const;
    QVector<QRect> controlsOf(const QWidget* owner) const;
    int cornerRadius() const;

    int m_height;
    int m_holdTime;
    int m_fadeTime;
    QColor m_textColor;
    QColor m_backgroundColor;
    QPoint m_defaultCenter;
    QString m_text;
    QPropertyAnimation* m_animation = nullptr;
    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
};
