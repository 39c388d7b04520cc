#pragma once

// QTEST_MAIN and QTEST_GUILESS_MAIN for tests that use the sound server
// through Qt Multimedia: the test object and the application object end as
// usual, then the process leaves through MCsAudioProcessExit, so Qt's
// process-wide PulseAudio connection is never torn down while its event
// thread runs (a rare abort inside libpulse after the last test function).

#include "platform/audio/MCsAudioProcessExit.h"

#include <QtTest>

#define MCS_SOUND_TEST_MAIN_WRAPPER(TestObject, ...)                                  \
    static int mcsRunSoundTest(int argc, char *argv[])                                \
    {                                                                                 \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();            \
        __VA_ARGS__                                                                   \
        TestObject tc;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                    \
        return QTest::qExec(&tc, argc, argv);                                         \
    }                                                                                 \
    int main(int argc, char *argv[])                                                  \
    {                                                                                 \
        MCsAudioProcessExit::leave(mcsRunSoundTest(argc, argv));                         \
    }

#define MCS_SOUND_TEST_MAIN(TestObject) MCS_SOUND_TEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define MCS_SOUND_TEST_GUILESS_MAIN(TestObject) \
    MCS_SOUND_TEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
