#pragma once

#include "core/platform/ScreenPixelSource.h"

namespace kbtest {

// A screen whose pixel under the cursor the test chooses, or that cannot be read.
class FakeScreenPixelSource : public ScreenPixelSource
{
public:
    bool pixelUnderCursor(QColor* colour) override
    {
        ++m_reads;
        if (m_failing || !colour)
            return false;
        *colour = m_colour;
        return true;
    }

    void setColour(const QColor& colour)
    {
        m_colour = colour;
        m_failing = false;
    }
    void setFailing(bool failing) { m_failing = failing; }
    int reads() const { return m_reads; }

private:
    QColor m_colour = Qt::black;
    bool m_failing = false;
    int m_reads = 0;
};

} // namespace kbtest
