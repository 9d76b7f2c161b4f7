#include "SpectrumAnalyser.h"

#include "SpectrumAnalyserThread.h"

#include <QAudioFormat>
#include <QMetaObject>
#include <QtGlobal>

SpectrumAnalyser::SpectrumAnalyser(QObject* parent)
    : QObject(parent)
    , analyserThread(new SpectrumAnalyserThread(this))
{
    qRegisterMetaType<FrequencySpectrum>("FrequencySpectrum");
    qRegisterMetaType<WindowFunction>("WindowFunction");
    // The analysis result reaches spectrumChanged only through this connection, so a failed
    // connection stops the program.
    const bool connected = connect(analyserThread, &SpectrumAnalyserThread::calculationComplete,
                                   this, &SpectrumAnalyser::calculationComplete);
    if (!connected)
        qFatal("CHECKED_CONNECT failed");
}

void SpectrumAnalyser::calculate(const QByteArray& buffer, const QAudioFormat& format)
{
    if (!isReady())
        return;
    // The 16-bit stereo case gives 16 * 2 / 8 = 4 bytes for each frame. A block that is too short
    // is rejected here, before the state is set to Busy, so the analyser stays Idle.
    const int bytesPerSample = format.sampleSize() * format.channelCount() / 8;
    // A block that the analysis would ignore must not leave the state busy.
    if (bytesPerSample < 2 || buffer.size() / bytesPerSample < SpectrumAnalyserThread::NumSamples)
        return;
    state = Busy;
    const bool invoked = QMetaObject::invokeMethod(
        analyserThread, "calculateSpectrum", Qt::AutoConnection, Q_ARG(QByteArray, buffer),
        Q_ARG(int, format.sampleRate()), Q_ARG(int, bytesPerSample));
    // A call that fails returns the state to Idle; otherwise it would stay Busy, and every later
    // block would be ignored.
    if (!invoked)
        state = Idle;
}

bool SpectrumAnalyser::isReady() const
{
    return state == Idle;
}

void SpectrumAnalyser::cancelCalculation()
{
    if (state == Busy)
        state = Cancelled;
}

void SpectrumAnalyser::calculationComplete(const FrequencySpectrum& spectrum)
{
    // A Cancelled result is dropped. Either way the state returns to Idle, ready for the next
    // block.
    if (state == Busy)
        emit spectrumChanged(spectrum);
    state = Idle;
}
