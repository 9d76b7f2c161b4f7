#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class MainHidInterFace;

// The keyboards' side of a stop: every link lets its keyboard go of every
// state it was sent. sigLetGo follows once each link's releases are written,
// or once the bound a close gives them has passed: a keyboard that does not
// take writes must not keep the program from stopping as asked. A stop
// called off meanwhile (cancel) ends the wait without sigLetGo.
class LetGoBeforeStop : public QObject
{
    Q_OBJECT
public:
    explicit LetGoBeforeStop(QObject* parent = nullptr);

    void start(const QList<MainHidInterFace*>& links);
    void cancel();
    bool isWaiting() const { return m_bound.isActive(); }

signals:
    void sigLetGo();

private:
    void onLinkLetGo(MainHidInterFace* link);
    void finish();
    void endWait();

    QSet<MainHidInterFace*> m_waitingFor;
    QList<QMetaObject::Connection> m_connections;
    QTimer m_bound;
    unsigned m_wait = 0;
};
