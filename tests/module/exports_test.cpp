// The module loaded at run time, as the host application loads it, driven
// through its exports in the host's order against an embedded database. The
// host here owns a QApplication, which the module uses.

#include "database_fixture.h"
#include "module_host.h"
#include "x86_floating_point.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <set>

namespace vorda::testing {
namespace {

// The module's database session is the SQLite connection it opens during
// DBSyncXE; the test reads that session's state through the engine's routine
// on the same connection.
sqlite3* lastOpenedConnection = nullptr;

int rememberConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    lastOpenedConnection = db;
    return SQLITE_OK;
}

double moduleSessionCompany() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(lastOpenedConnection, "SELECT VORDA__PKG_VORDA__GET_EMPRESA()", -1, &statement, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(lastOpenedConnection));
    sqlite3_step(statement);
    const double company = sqlite3_column_double(statement, 0);
    sqlite3_finalize(statement);
    return company;
}

QWidget* findWindow(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == name && widget->isWindow()) return widget;
    return nullptr;
}

int countWindows(const QString& name) {
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) count += widget->objectName() == name ? 1 : 0;
    return count;
}

class ExportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&rememberConnection));
    }
    static void TearDownTestSuite() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&rememberConnection));
    }

    std::string connect(const QByteArray& text) {
        lastOpenedConnection = nullptr;
        return host.run([&] { host.DBSyncXE(0x1234, 0x5678, text.constData()); });
    }

    DatabaseFixture db;
    ModuleHost host;
};

TEST_F(ExportsTest, SharedDialogsExistHiddenFromLoadUntilLibExit) {
    for (const char* name : {"F_PesquisaGlobal7", "F_PesquisaGlobal7Report"}) {
        QWidget* dialog = findWindow(QString::fromLatin1(name));
        ASSERT_TRUE(dialog) << name;
        EXPECT_FALSE(dialog->isVisible()) << name;
    }
    host.LibExit();
    EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7")));
    EXPECT_FALSE(findWindow(QStringLiteral("F_PesquisaGlobal7Report")));
    EXPECT_EQ(host.run([&] { host.LibExit(); }), "");  // the second call does nothing
}

// The shared dialogs and the report windows have one common owner, the
// module's application object, found by name.
TEST_F(ExportsTest, ModuleWindowsShareOneOwner) {
    ASSERT_EQ(connect(db.connectionText()), "");
    ASSERT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }), "");
    QWidget* owner = findWindow(QStringLiteral("Application"));
    ASSERT_TRUE(owner);
    EXPECT_FALSE(owner->isVisible());
    for (const char* name : {"F_PesquisaGlobal7", "F_PesquisaGlobal7Report", "F_RMapeamentoCamaraResfriamento2"}) {
        QWidget* window = findWindow(QString::fromLatin1(name));
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(window->parentWidget(), owner) << name;
    }
    host.LibExit();
}

struct CompanyCase {
    QByteArray line;
    double company;
};

TEST_F(ExportsTest, SessionCompanyComesFromDefaultCompany) {
    const CompanyCase cases[] = {
        {"DEFAULT COMPANY=12\r\n", 12},
        {"DEFAULT COMPANY=\r\n", 0},
        {"DEFAULT COMPANY=doze\r\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        // Each text changes the company value, so every call reconnects.
        ASSERT_EQ(connect(db.connectionText(c.line)), "") << c.line.constData();
        ASSERT_TRUE(lastOpenedConnection) << c.line.constData();
        EXPECT_EQ(moduleSessionCompany(), c.company) << c.line.constData();
    }
    host.LibExit();
}

TEST_F(ExportsTest, SetEmpresaLastsUntilAReconnectAppliesTheNewDefaultCompany) {
    ASSERT_EQ(connect(db.connectionText("DEFAULT COMPANY=12\r\n")), "");
    ASSERT_EQ(host.run([&] { host.SetEmpresa(7); }), "");
    EXPECT_EQ(moduleSessionCompany(), 7);
    ASSERT_EQ(connect(db.connectionText("DEFAULT COMPANY=3\r\n")), "");
    EXPECT_EQ(moduleSessionCompany(), 3);
    host.LibExit();
}

TEST_F(ExportsTest, TheSameTextAgainOpensANewSessionWithTheSetUpRunAgain) {
    const QByteArray text = db.connectionText("DEFAULT COMPANY=1\r\n");
    ASSERT_EQ(connect(text), "");
    ASSERT_EQ(host.run([&] { host.SetEmpresa(7); }), "");
    EXPECT_EQ(moduleSessionCompany(), 7);
    ASSERT_EQ(connect(text), "");
    ASSERT_TRUE(lastOpenedConnection);  // a new session, not the old one kept
    EXPECT_EQ(moduleSessionCompany(), 1);
    host.LibExit();
}

TEST_F(ExportsTest, ReadsLfOnlyTextWithLowerCaseNames) {
    const QByteArray text = "server name=sqlite:" + db.databasePath().toLocal8Bit() + "\nuser name="
        + DatabaseFixture::kUser.toLatin1() + "\npassword=" + DatabaseFixture::kPassword.toLatin1()
        + "\ndefault company=5\n";
    EXPECT_EQ(connect(text), "");
    ASSERT_TRUE(lastOpenedConnection);
    EXPECT_EQ(moduleSessionCompany(), 5);
    host.LibExit();
}

TEST_F(ExportsTest, ConnectErrorsReachTheHost) {
    QByteArray withoutPassword = db.connectionText();
    withoutPassword.replace("PASSWORD=" + DatabaseFixture::kPassword.toLatin1() + "\r\n", "");
    EXPECT_EQ(connect(withoutPassword), "ORA-01017: invalid username/password; logon denied");

    db.writeSettings("role password=WRONG2\n");
    EXPECT_EQ(connect(db.connectionText("DEFAULT COMPANY=12\r\n")),
              "ORA-01979: missing or invalid password for role 'VORDA_USER'");
    ASSERT_TRUE(lastOpenedConnection);
    EXPECT_EQ(moduleSessionCompany(), 0);  // the set-up stopped at the role
    host.LibExit();
}

// What a modal report export showed: the report window, the clock warning, or nothing.
enum class Shown { Nothing, Report, Warning };

// With VORDA_SCREENSHOT_DIR set, what the user saw is saved there.
void saveScreenshot(QWidget* window, const char* name) {
    const QString folder = qEnvironmentVariable("VORDA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window->grab().save(folder + u'/' + QString::fromLatin1(name));
}

Shown runModalReport(ModuleHost& host, std::string* error = nullptr) {
    Shown shown = Shown::Nothing;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (modal->objectName() == QStringLiteral("F_RMapeamentoCamaraResfriamento2")) {
            shown = Shown::Report;
            saveScreenshot(modal, "module-report-window.png");
            modal->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->text() == QStringLiteral("Data/hora do servidor é muito diferente do computador local.")
                && box->icon() == QMessageBox::Warning)
                shown = Shown::Warning;
            saveScreenshot(box, "module-clock-warning.png");
            box->accept();
        }
    });
    answer.start(20);
    const std::string thrown = host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 1); });
    if (error) *error = thrown;
    return shown;
}

struct ClockCase {
    const char* situation;
    qint64 offsetSeconds;
    Shown shown;
};

TEST_F(ExportsTest, ModalReportChecksTheServerClockFirst) {
    const ClockCase cases[] = {
        {"2 h 59 min ahead", 2 * 3600 + 59 * 60, Shown::Report},
        {"2 h 59 min behind", -(2 * 3600 + 59 * 60), Shown::Report},
        {"3 h 0 min 1 s ahead", 3 * 3600 + 1, Shown::Warning},
        {"3 h 0 min 1 s behind", -(3 * 3600 + 1), Shown::Warning},
        {"same time", 0, Shown::Report},
    };
    ASSERT_EQ(connect(db.connectionText()), "");
    for (const auto& c : cases) {
        db.admin().setSysdateOffsetSeconds(c.offsetSeconds);
        std::string error;
        EXPECT_EQ(runModalReport(host, &error), c.shown) << c.situation;
        EXPECT_EQ(error, "") << c.situation;
        // Modal windows are destroyed before the export returns.
        EXPECT_EQ(countWindows(QStringLiteral("F_RMapeamentoCamaraResfriamento2")), 0) << c.situation;
    }
    host.LibExit();
}

TEST_F(ExportsTest, ModelessReportSkipsTheClockCheckAndStays) {
    db.admin().setSysdateOffsetSeconds(24 * 3600);
    ASSERT_EQ(connect(db.connectionText()), "");
    ASSERT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }), "");
    QPointer<QWidget> first = findWindow(QStringLiteral("F_RMapeamentoCamaraResfriamento2"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"));

    ASSERT_EQ(host.run([&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }), "");
    EXPECT_EQ(countWindows(QStringLiteral("F_RMapeamentoCamaraResfriamento2")), 2);

    // Closing hides the window; it lives on until the module is unloaded.
    first->close();
    EXPECT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    host.LibExit();
    EXPECT_TRUE(first);
}

TEST_F(ExportsTest, EveryExportGivesTheHostItsFloatingPointSettingsBack) {
    QByteArray wrongPassword = db.connectionText();
    wrongPassword.replace("PASSWORD=" + DatabaseFixture::kPassword.toLatin1(), "PASSWORD=WRONG");
    const QByteArray connectionText = db.connectionText();
    struct Step {
        const char* call;
        std::function<void()> run;
        bool fails;
    };
    const Step steps[] = {
        {"DBSyncXE refused", [&] { host.DBSyncXE(0, 0, wrongPassword.constData()); }, true},
        {"DBSyncXE", [&] { host.DBSyncXE(0, 0, connectionText.constData()); }, false},
        {"SetEmpresa", [&] { host.SetEmpresa(3); }, false},
        {"modeless report", [&] { host.Ex_F_RMapeamentoCamaraResfriamento2(0, 0); }, false},
        {"LibExit", [&] { host.LibExit(); }, false},
    };
    for (const Step& step : steps) {
        std::string thrown;
        FloatingPointControls before, after;
        {
            const PascalHostControls controls;
            before = readFloatingPointControls();
            thrown = host.run(step.run);
            after = readFloatingPointControls();
        }
        EXPECT_EQ(thrown.empty(), !step.fails) << step.call << ": " << thrown;
        EXPECT_EQ(after, before) << step.call << std::hex << ": x87 " << after.x87ControlWord << ", MXCSR "
                                     << after.mxcsr;
    }
}

TEST_F(ExportsTest, ClockReadFailureEndsTheReportExportWithTheError) {
    ASSERT_EQ(connect(db.connectionText()), "");
    // A later connection text that cannot connect: the clock read reconnects and fails.
    QByteArray broken = db.connectionText();
    broken.replace("USER NAME=VORDA", "USER NAME=NOBODY");
    EXPECT_EQ(connect(broken), "ORA-01017: invalid username/password; logon denied");
    std::string error;
    EXPECT_EQ(runModalReport(host, &error), Shown::Nothing);
    EXPECT_EQ(error, "ORA-01017: invalid username/password; logon denied");
    host.LibExit();
}

} // namespace
} // namespace vorda::testing
