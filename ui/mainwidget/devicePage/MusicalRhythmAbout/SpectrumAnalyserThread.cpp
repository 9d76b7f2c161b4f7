/*
 * Turns one block of 16-bit sound into a FrequencySpectrum. The Hann or flat window is computed
 * once in the constructor. Each calculateSpectrum windows the samples, runs the real FFT into
 * output and converts the bins to clamped logarithmic loudness. Only then does it emit
 * calculationComplete, with the member spectrum being reused for every call.
 */
#include "SpectrumAnalyserThread.h"

#include "FFTRealWrapper.h"

#include <QtEndian>

#include <cmath>

namespace {
// Loudness = 0.15 ln(magnitude): a magnitude of 1 is silence, e^(1/0.15)
// (about 786) full scale.
constexpr double kLoudnessScale = 0.15;
} // namespace

SpectrumAnalyserThread::SpectrumAnalyserThread(QObject* parent)
    : QObject(parent)
    , fft(new FFTRealWrapper)
    , window(NumSamples, 0.0f)
    , input(NumSamples, 0.0f)
    , output(NumSamples, 0.0f)
    , spectrum(NumSamples)
{
    calculateWindow();
}

SpectrumAnalyserThread::~SpectrumAnalyserThread()
{
    delete fft;
}

void SpectrumAnalyserThread::calculateWindow()
{
    for (int i = 0; i < numSamples; ++i) {
        float coefficient = 0.0f;
        switch (windowFunction) {
        case NoWindow:
            coefficient = 1.0f;
            break;
        case HannWindow:
            // The Hann coefficient is 0 at both ends and near 1 in the middle, which tapers the
            // block's edges before the transform.
            coefficient = float(0.5 * (1.0 - std::cos((2.0 * M_PI * i) / (numSamples - 1))));
            break;
        }
        window[i] = coefficient;
    }
}

void SpectrumAnalyserThread::calculateSpectrum(QByteArray buffer, int inputFrequency,
                                               int bytesPerSample)
{
    // Every frame must hold a whole 16-bit sample and the block all its frames.
    if (bytesPerSample < 2 || buffer.size() / bytesPerSample < numSamples)
        return;
    loadWindowedSamples(buffer, bytesPerSample);
    fft->calculateFFT(output.data(), input.constData());
    fillSpectrum(inputFrequency);
    emit calculationComplete(spectrum);
}

void SpectrumAnalyserThread::loadWindowedSamples(const QByteArray& buffer, int bytesPerSample)
{
    const uchar* bytes = reinterpret_cast<const uchar*>(buffer.constData());
    for (int i = 0; i < numSamples; ++i) {
        // Only the first 16-bit sample of each frame is read, so interleaved stereo contributes
        // its first channel. Dividing by 32768 maps the sample to -1 up to just under 1.
        const qint16 sample = qFromLittleEndian<qint16>(bytes + i * bytesPerSample);
        const float real = float(sample) / 32768.0f;
        input[i] = real * window[i];
    }
}

void SpectrumAnalyserThread::fillSpectrum(int inputFrequency)
{
    const int half = numSamples / 2;
    for (int i = 2; i <= half; ++i) {
        FrequencySpectrum::Element& point = spectrum[i];
        // If numSamples is 4096 and the rate is 44100 Hz, point 2 lies at 2 * 44100 / 4096, about
        // 21.5 Hz.
        point.frequency = double(i) * inputFrequency / numSamples;
        const double re = output[i];
        // Imaginary parts follow the real ones in output. The last bin has none and is real.
        const double im = i < half ? double(output[half + i]) : 0.0;
        const double magnitude = std::sqrt(re * re + im * im);
        // A magnitude of 1 or below gives a loudness of 0 or less, and the clamp turns that into
        // 0. A magnitude of 786 gives 0.15 * ln 786, about 1.0.
        double amplitude = magnitude > 0.0 ? kLoudnessScale * std::log(magnitude) : 0.0;
        point.clipped = amplitude > 1.0;
        point.amplitude = qBound(0.0, amplitude, 1.0);
    }
}
