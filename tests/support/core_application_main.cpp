// GoogleTest's main with a Qt application object. On Windows Qt finds its
// plug-ins (the SQLite driver of the embedded engine) beside the program only
// once an application object exists.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
