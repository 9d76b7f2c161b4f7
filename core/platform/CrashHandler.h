#pragma once

#include <QString>
#include <QStringList>

// Fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) write a text crash
// report "yyyy_MM_dd_hh_mm_ss.dmp" (local time) into the dump folder, start the
// notice program, which shows the message box in a process of its own, and
// then end the process with the same signal. The handler only does
// async-signal-safe work and allocates nothing: everything it needs is
// prepared here beforehand. Should the report or the notice hang, a watchdog
// alarm ends the process a few seconds later. Only the first fault is
// handled; faults on other threads meanwhile wait for it.

// Installs the handler, with its stack for the main thread; first thing in main.
void installCrashHandler();

// Gives the calling thread a stack of its own for the handler, so that a crash
// is reported also when the thread's stack has run out. First thing in every
// thread the program starts; the stack is freed when the thread ends.
void installThreadCrashStack();

// Sets the dump folder (created now and again at a crash when missing) and the
// program and arguments that show the notice. Until this is called a crash
// writes no report and shows nothing.
void prepareCrashDumps(const QString& dumpFolder, const QString& noticeProgram,
                       const QStringList& noticeArguments);
