#pragma once

#include <QThread>

class MacroPlaybackControl;

// The thread that plays one macro: started anew for every macro a key starts,
// it runs the playback loop of its control once and ends.
class playMacroThread : public QThread
{
    Q_OBJECT
public:
    playMacroThread(MacroPlaybackControl* page, QObject* parent = nullptr);

    // Called before every start.
    void setPlayParameter(int mode, int count, int macroIndex);

protected:
    void run() override;

private:
    MacroPlaybackControl* m_page;
    int m_mode = 0;
    int m_count = 0;
    int m_macroIndex = 0;
};
