#pragma once

#include <QByteArray>
#include <QObject>
#include <cstdio>

// The daily log: one file per day named after the run's start date, one line
// per call, flushed as it is written so that a crash or kill loses nothing.
class LogCollectClass : public QObject
{
    Q_OBJECT
public:
    explicit LogCollectClass(QObject* parent = nullptr);
    ~LogCollectClass() override;

    // Returns 0, or 201 when the file cannot be opened (the writer then stays off).
    int open(const QByteArray& folder, bool enable);
    void writeLine(const QByteArray& text);

    static QString fileNameFor(const QDate& date);
    static QByteArray linePrefix(const QDateTime& when);

private:
    bool m_enabled = false;
    FILE* m_file = nullptr;
};
