#pragma once

#include "FrequencySpectrum.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QVector>

class FFTRealWrapper;

enum WindowFunction
{
    NoWindow = 0,
    HannWindow = 1
};
Q_DECLARE_METATYPE(WindowFunction)

// Turns 4096 samples of the first channel into a spectrum: window, real FFT,
// a logarithmic loudness per frequency point. Despite its name it runs on the
// thread it lives on (the GUI thread), synchronously within the caller.
class SpectrumAnalyserThread : public QObject
{
    Q_OBJECT
public:
    static constexpr int NumSamples = 4096;

    explicit SpectrumAnalyserThread(QObject* parent = nullptr);
    ~SpectrumAnalyserThread() override;

public slots:
    // buffer holds at least NumSamples frames of bytesPerSample bytes, each
    // starting with a signed 16-bit little-endian sample; a shorter buffer is
    // ignored and nothing is emitted.
    void calculateSpectrum(QByteArray buffer, int inputFrequency, int bytesPerSample);

signals:
    void calculationComplete(const FrequencySpectrum& spectrum);

private:
    void calculateWindow();
    void loadWindowedSamples(const QByteArray& buffer, int bytesPerSample);
    void fillSpectrum(int inputFrequency);

    FFTRealWrapper* fft;
    int numSamples = NumSamples;
    WindowFunction windowFunction = HannWindow;
    QVector<float> window;
    QVector<float> input;
    QVector<float> output;
    FrequencySpectrum spectrum;
};
