/*
 * Sizes the spectrum and treats a negative point count as zero points.
 */
#include "FrequencySpectrum.h"

FrequencySpectrum::FrequencySpectrum(int numPoints)
    : m_elements(qMax(numPoints, 0))
{
}
