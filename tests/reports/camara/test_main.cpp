#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Fonts and painting need an application object; counts print with the
// Brazilian thousands separator.
int main(int argc, char** argv) {
    // Test discovery runs the program without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
