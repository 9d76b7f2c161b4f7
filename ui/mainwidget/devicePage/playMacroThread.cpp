/*
 * Runs one macro playback on its own thread: setPlayParameter stores the mode, count and index,
 * and run installs the crash stack before passing them to the control's loop.
 */
#include "ui/mainwidget/devicePage/playMacroThread.h"

#include "core/platform/CrashHandler.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"

playMacroThread::playMacroThread(MacroPlaybackControl* page, QObject* parent)
    : QThread(parent)
    , m_page(page)
{
}

void playMacroThread::setPlayParameter(int mode, int count, int macroIndex)
{
    m_mode = mode;
    m_count = count;
    m_macroIndex = macroIndex;
}

void playMacroThread::run()
{
    installThreadCrashStack();
    m_page->playMacroLoop(m_mode, m_count, m_macroIndex);
}
