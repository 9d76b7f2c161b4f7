#pragma once

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

// main() of every test program: a fresh temporary home for the whole program
// (the data root lies inside it, never in the real home), a fixed locale for
// formats, and the offscreen platform unless the test asked for a display.
#define KB_TEST_MAIN(TestObject)                                       \
    int main(int argc, char** argv)                                    \
    {                                                                  \
        kbtest::TempHome kbHome;                                       \
        kbHome.applyToProcess();                                       \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                   \
        QApplication app(argc, argv);                                  \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); \
        TestObject tc;                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                     \
        return QTest::qExec(&tc, argc, argv);                          \
    }
