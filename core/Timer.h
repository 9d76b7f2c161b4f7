#pragma once

#include <QObject>

class QTimerEvent;

// A periodic timer whose ticks are only announced by sigTimeout. The link keeps
// one running at 1 ms; its ticks carry no work.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

signals:
    void sigTimeout();

public slots:
    void start(int timeInterval);
    void stop();
    bool GetIsCreateFlag();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    unsigned int m_timerId = 0;
    bool m_isCreate = false;
};
