#include <gtest/gtest.h>

#include <QApplication>

// Tests run without a display, in a fixed date order and time zone.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QUORVIA_DATE_ORDER"))
        qputenv("QUORVIA_DATE_ORDER", "dmy");
    qputenv("TZ", "UTC");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
