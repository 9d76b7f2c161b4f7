#include "FrequencySpectrum.h"

FrequencySpectrum::FrequencySpectrum(int numPoints)
    : m_elements(qMax(numPoints, 0))
{
}

void FrequencySpectrum::reset()
{
    for (Element& element : m_elements)
        element = Element();
}
