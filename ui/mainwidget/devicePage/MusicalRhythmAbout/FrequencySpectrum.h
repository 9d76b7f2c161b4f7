#pragma once

#include <QMetaType>
#include <QVector>

// One spectrum: a loudness per frequency point, handed from the analysis to
// the light engine by value.
class FrequencySpectrum
{
public:
    struct Element
    {
        double frequency = 0.0; // Hz
        double amplitude = 0.0; // 0 to 1
        double phase = 0.0;
        bool clipped = false; // the loudness was above 1 before it was limited
    };

    typedef QVector<Element>::iterator iterator;
    typedef QVector<Element>::const_iterator const_iterator;

    explicit FrequencySpectrum(int numPoints = 0);

    int count() const { return m_elements.count(); }
    Element& operator[](int index) { return m_elements[index]; }
    const Element& operator[](int index) const { return m_elements[index]; }

    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

private:
    QVector<Element> m_elements;
};

Q_DECLARE_METATYPE(FrequencySpectrum)
