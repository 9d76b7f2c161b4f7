#pragma once

#include "ui/common/CbNoticeInterface.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The toast: a dark pill with red text painted over its owning page. It stays
// opaque for the hold time, fades out over the fade time, then hides itself.
// A page too narrow to hold it whole beside its own controls lends it to its
// window for the time it is shown, so it is never cut and never lies on what
// it talks about.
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize sizeForText() const;
    void placeAndRun(const QPoint& centre);
    // Puts the toast for a wanted centre (owner's coordinates): inside the
    // owner when it fits there whole beside the owner's controls, else in the
    // nearest free place of the owner's window.
    void place(const QPoint& centre);
    QRect centredOn(const QPoint& centre) const;
    void setHost(QWidget* host);
    // The place inside the owner: the wanted one moved inside, then moved up
    // or down to the nearest place that covers none of the owner's controls.
    // False when the toast is larger than the owner or there is no such place.
    bool placeInOwner(const QRect& wanted, QPoint* topLeft) const;
    // The nearest place inside the window that covers no control of the
    // window; failing that, none of the owner's.
    QPoint placeInWindow(const QRect& wanted) const;
    // The visible controls among the widget's descendants, in the
    // coordinates of `frame`.
    QVector<QRect> controlsOf(const QWidget* widget, const QWidget* frame) const;
    int cornerRadius() const;

    int m_height;
    int m_holdTime;
    int m_fadeTime;
    QColor m_textColor;
    QColor m_backgroundColor;
    QPoint m_defaultCenter;
    QString m_text;
    QPointer<QWidget> m_owner;
    QPropertyAnimation* m_animation = nullptr;
    QGraphicsOpacityEffect* m_opacityEffect = nullptr;
};
