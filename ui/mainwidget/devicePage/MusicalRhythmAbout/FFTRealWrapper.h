#pragma once

#include <memory>

// The 4096-point real forward transform of the spectrum analysis.
//
// calculateFFT writes the unnormalised transform X(k) = sum x(n) e^(-2 pi i k n / N):
// output[k] is the real part of X(k) for k = 0 to 2048, output[2048 + k] its
// imaginary part for k = 1 to 2047 (X(0) and X(2048) are real).
class FFTRealWrapper
{
public:
    static constexpr int Points = 4096;

    FFTRealWrapper();
    ~FFTRealWrapper();
    FFTRealWrapper(const FFTRealWrapper&) = delete;
    FFTRealWrapper& operator=(const FFTRealWrapper&) = delete;

    // Both arrays hold Points floats; the input is only read.
    void calculateFFT(float output[], const float input[]);

private:
    struct Plan;
    std::unique_ptr<Plan> m_plan;
};
