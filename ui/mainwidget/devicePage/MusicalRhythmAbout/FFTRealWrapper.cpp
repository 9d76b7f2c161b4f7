#include "FFTRealWrapper.h"

#include <fftw3.h>

#include <cstring>
#include <mutex>

namespace {
// FFTW's planner keeps global state; only executing a plan is thread-safe.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}
constexpr int kHalf = FFTRealWrapper::Points / 2;
} // namespace

// The plan works on its own aligned buffers, so the caller's arrays need no
// particular alignment; it is made once and reused by every transform.
struct FFTRealWrapper::Plan
{
    float* input = nullptr;
    fftwf_complex* spectrum = nullptr;
    fftwf_plan plan = nullptr;
};

FFTRealWrapper::FFTRealWrapper()
    : m_plan(std::make_unique<Plan>())
{
    std::lock_guard<std::mutex> guard(plannerLock());
    m_plan->input = fftwf_alloc_real(Points);
    m_plan->spectrum = fftwf_alloc_complex(kHalf + 1);
    m_plan->plan = fftwf_plan_dft_r2c_1d(Points, m_plan->input, m_plan->spectrum, FFTW_ESTIMATE);
}

FFTRealWrapper::~FFTRealWrapper()
{
    std::lock_guard<std::mutex> guard(plannerLock());
    fftwf_destroy_plan(m_plan->plan);
    fftwf_free(m_plan->spectrum);
    fftwf_free(m_plan->input);
}

void FFTRealWrapper::calculateFFT(float output[], const float input[])
{
    std::memcpy(m_plan->input, input, sizeof(float) * Points);
    fftwf_execute(m_plan->plan);
    const fftwf_complex* bins = m_plan->spectrum;
    for (int k = 0; k <= kHalf; ++k)
        output[k] = bins[k][0];
    for (int k = 1; k < kHalf; ++k)
        output[kHalf + k] = bins[k][1];
}
