/*
 * Checks FFTRealWrapper::calculateFFT against a direct discrete Fourier transform computed in
 * double precision. Seeded random signals, arrays offset by one float and a cosine-plus-sine
 * signal are transformed. The output is read in the packed layout, real parts 0..Half and then
 * imaginary parts 1..Half-1, each within 2e-3 or 1e-2 of the reference.
 */
#include "mainwidget/devicePage/MusicalRhythmAbout/FFTRealWrapper.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

#include <cmath>
#include <complex>
#include <vector>

namespace {
constexpr int N = FFTRealWrapper::Points;
constexpr int Half = N / 2;

// O(N²) reference: each bin k sums x[n] × e^(−2πikn/N), for k from 0 to Half, the bins a real
// input needs.
std::vector<std::complex<double>> naiveDft(const std::vector<float>& x)
{
    std::vector<std::complex<double>> result(Half + 1);
    for (int k = 0; k <= Half; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < N; ++n) {
            // Reduce k n modulo N first so the angle stays exact for large products.
            const double angle = -2.0 * M_PI * double((qint64(k) * n) % N) / N;
            sum += double(x[n]) * std::complex<double>(std::cos(angle), std::sin(angle));
        }
        result[k] = sum;
    }
    return result;
}

// Same seed, same signal: values uniform in [-1, 1).
std::vector<float> randomSignal(quint32 seed)
{
    QRandomGenerator rng(seed);
    std::vector<float> x(N);
    for (float& v : x)
        v = float(rng.generateDouble() * 2.0 - 1.0);
    return x;
}

// The transform's layout: real parts 0..Half, then imaginary parts 1..Half-1.
void compareWithDft(const std::vector<float>& output, const std::vector<std::complex<double>>& dft)
{
    const double tolerance = 2e-3;
    for (int k = 0; k <= Half; ++k) {
        if (std::abs(output[k] - dft[k].real()) > tolerance)
            QFAIL(qPrintable(QStringLiteral("real part of bin %1: %2, expected %3")
                                 .arg(k).arg(output[k]).arg(dft[k].real())));
    }
    for (int k = 1; k < Half; ++k) {
        if (std::abs(output[Half + k] - dft[k].imag()) > tolerance)
            QFAIL(qPrintable(QStringLiteral("imaginary part of bin %1: %2, expected %3")
                                 .arg(k).arg(output[Half + k]).arg(dft[k].imag())));
    }
}
} // namespace

class TestFFTRealWrapper : public QObject
{
    Q_OBJECT
private slots:
    void matchesNaiveDftOnRandomInput()
    {
        FFTRealWrapper fft;
        // One wrapper, several transforms: the plan is reused.
        for (quint32 seed : {1u, 77u, 4242u}) {
            const std::vector<float> x = randomSignal(seed);
            // Copy kept to check that the transform leaves its input unchanged.
            const std::vector<float> before = x;
            std::vector<float> output(N, 0.0f);
            fft.calculateFFT(output.data(), x.data());
            QCOMPARE(x, before);
            compareWithDft(output, naiveDft(x));
            if (QTest::currentTestFailed())
                return;
        }
    }

    void acceptsUnalignedArrays()
    {
        const std::vector<float> x = randomSignal(9);
        std::vector<float> inputStore(N + 1), outputStore(N + 1);
        // Starting one float into each vector puts both arrays 4 bytes past where the vector's
        // storage begins.
        std::copy(x.begin(), x.end(), inputStore.begin() + 1);
        FFTRealWrapper fft;
        fft.calculateFFT(outputStore.data() + 1, inputStore.data() + 1);
        std::vector<float> output(outputStore.begin() + 1, outputStore.end());
        compareWithDft(output, naiveDft(x));
    }

    void cosineAndSineLandInTheirHalves()
    {
        // cos at bin 5 is real (N/2), sin at bin 9 is imaginary (-N/2).
        std::vector<float> x(N);
        for (int n = 0; n < N; ++n)
            x[n] = float(std::cos(2.0 * M_PI * 5 * n / N) + std::sin(2.0 * M_PI * 9 * n / N));
        std::vector<float> output(N);
        FFTRealWrapper fft;
        fft.calculateFFT(output.data(), x.data());
        QVERIFY(std::abs(output[5] - Half) < 1e-2);
        QVERIFY(std::abs(output[Half + 5]) < 1e-2);
        QVERIFY(std::abs(output[9]) < 1e-2);
        QVERIFY(std::abs(output[Half + 9] + Half) < 1e-2);
        // N-9 is Half + (Half-9), the imaginary slot of bin Half-9, which must be empty; a
        // transform that mirrored bin 9 there would fail this check.
        QVERIFY(std::abs(output[N - 9]) < 1e-2);
    }
};

KB_TEST_MAIN(TestFFTRealWrapper)
#include "tst_FFTRealWrapper.moc"
