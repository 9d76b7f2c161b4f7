#include "ui/mainwidget/macroPage/DMacroPage.h"

DMacroPage::DMacroPage(QWidget* parent)
    : QWidget(parent)
{
}

DMacroPage::~DMacroPage() = default;

void DMacroPage::setMacroFile(const char* macroFilePath, xmlInterface* store)
{
    m_macroFilePath = QString::fromUtf8(macroFilePath);
    m_xml = store;
}

void DMacroPage::loadKeyboardInfo()
{
}

void DMacroPage::loadMacroList()
{
}

void DMacroPage::toggleRecord()
{
    m_isRecording = false;
}

void DMacroPage::retranslate()
{
}
