#include "forms/event_guard.h"

#include "data/database_error.h"
#include "forms/abort.h"
#include "message_box_closer.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using vorda::forms::runHandler;

TEST(EventGuard, ShowsAnErrorInAMessageBoxAndSwallowsTheSilentAbort) {
    QWidget window;
    window.show();
    MessageBoxCloser closer;

    EXPECT_FALSE(runHandler(&window, [] { throw std::runtime_error("'x' is not a valid integer value"); }));
    EXPECT_FALSE(runHandler(&window, [] {
        throw vorda::data::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
    }));
    EXPECT_FALSE(runHandler(&window, [] { throw vorda::forms::Abort(); }));
    bool ran = false;
    EXPECT_TRUE(runHandler(&window, [&] { ran = true; }));

    EXPECT_TRUE(ran);
    EXPECT_EQ(closer.texts(), (QStringList{QStringLiteral("'x' is not a valid integer value"),
                                           QStringLiteral("ORA-00942: table or view does not exist")}));
    EXPECT_TRUE(window.isVisible());
}
