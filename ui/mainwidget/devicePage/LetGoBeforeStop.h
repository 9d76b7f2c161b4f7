#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class MainHidInterFace;

// The keyboards' side of a stop (the terminal's Ctrl+Z): every link lets its
// keyboard go of every state it was sent and takes no held state until the
// program runs again. sigLetGo follows once each link's releases are
// written, or once the bound a close gives them has passed: a keyboard that
// does not take writes must not keep the program from stopping as asked.
class LetGoBeforeStop : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBoundMs = 2000;

    explicit LetGoBeforeStop(QObject* parent = nullptr);

    void start(const QList<MainHidInterFace*>& links);
    bool isWaiting() const { return m_bound.isActive(); }

signals:
    void sigLetGo();

private:
    void onLinkLetGo(MainHidInterFace* link);
    void finish();

    QSet<MainHidInterFace*> m_waitingFor;
    QList<QMetaObject::Connection> m_connections;
    QTimer m_bound;
};
