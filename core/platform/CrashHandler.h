#pragma once

#include <QString>
#include <QStringList>

// Fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) write a text crash
// report "yyyy_MM_dd_hh_mm_ss.dmp" (local time) into the dump folder, start the
// notice program, which shows the message box in a process of its own, and
// then end the process with the same signal. The handler only does
// async-signal-safe work and allocates nothing: everything it needs is
// prepared here beforehand. Should the report or the notice hang, a watchdog
// alarm ends the process a few seconds later.

// Installs the handler; first thing in main.
void installCrashHandler();

// Sets the dump folder (created now and again at a crash when missing) and the
// program and arguments that show the notice. Until this is called a crash
// writes no report and shows nothing.
void prepareCrashDumps(const QString& dumpFolder, const QString& noticeProgram,
                       const QStringList& noticeArguments);
