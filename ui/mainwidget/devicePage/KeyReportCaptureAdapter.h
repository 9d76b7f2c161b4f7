#pragma once

#include "ui/mainwidget/devicePage/KeyReportCapture.h"

// Lets an assignment page that takes keys from key reports (it has
// captureKeyReport) serve the input dispatch without deriving from its
// interface. The page outlives the adapter.
template <class Page>
class KeyReportCaptureAdapter : public KeyReportCapture
{
public:
    explicit KeyReportCaptureAdapter(Page* page)
        : m_page(page)
    {
    }
    void captureKeyReport(unsigned char* data, int length) override { m_page->captureKeyReport(data, length); }

private:
    Page* m_page;
};
