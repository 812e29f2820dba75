#include "store/PrivateFiles.h"

#include <gtest/gtest.h>

#ifdef QUORVIA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
// Logic tests draw pages and read fonts, but never make a widget.
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Tests run without a display, in a fixed date order and time zone, and make
// their files private as the programs do.
int main(int argc, char** argv) {
    qv::keepNewFilesPrivate();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QUORVIA_DATE_ORDER"))
        qputenv("QUORVIA_DATE_ORDER", "dmy");
    qputenv("TZ", "UTC");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
