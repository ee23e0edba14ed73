#include <QCoreApplication>

#include <gtest/gtest.h>

// Qt's SQL drivers are plug-ins, which need an application object to load.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
