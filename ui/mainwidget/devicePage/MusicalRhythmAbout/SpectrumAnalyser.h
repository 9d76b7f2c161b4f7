#pragma once

#include "FrequencySpectrum.h"

#include <QByteArray>
#include <QObject>

class QAudioFormat;
class SpectrumAnalyserThread;

// Front end of the analysis that the light engine calls with each block of
// gathered sound. The analysis runs within calculate(), so spectrumChanged has
// been emitted (or the block ignored) when calculate() returns.
class SpectrumAnalyser : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Idle = 0,
        Busy = 1,
        Cancelled = 2
    };

    explicit SpectrumAnalyser(QObject* parent = nullptr);

    // Analyses the first 4096 frames of buffer when idle; otherwise, or when the
    // buffer holds fewer frames, the block is ignored.
    void calculate(const QByteArray& buffer, const QAudioFormat& format);
    bool isReady() const;
    // A result still on its way is dropped.
    void cancelCalculation();

signals:
    void spectrumChanged(const FrequencySpectrum& spectrum);

private slots:
    void calculationComplete(const FrequencySpectrum& spectrum);

private:
    SpectrumAnalyserThread* analyserThread;
    State state = Idle;
};
