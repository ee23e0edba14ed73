// Fuzz target: the company logo routine on whatever bytes the logo column
// holds. It gives a picture or none, never an error or a crash.
#include "fuzz_check.h"
#include "session/helper_routines.h"
#include "session_fixture.h"

#include <QFile>
#include <QImage>

#include <sqlite3.h>

#include <cstdint>

namespace {

// The demo's companies all get the input as their logo, through a connection
// of its own beside the session.
void storeLogo(const QByteArray& bytes) {
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        const QByteArray path = QFile::encodeName(vorda::fuzz::SessionFixture::instance().databasePath());
        FUZZ_CHECK(sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK,
                   "the demo database opens");
        return handle;
    }();
    sqlite3_stmt* update = nullptr;
    FUZZ_CHECK(sqlite3_prepare_v2(db, "UPDATE EMPRESA SET LOGOTIPO = ?1", -1, &update, nullptr) == SQLITE_OK,
               "the update compiles");
    sqlite3_bind_blob(update, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    FUZZ_CHECK(sqlite3_step(update) == SQLITE_DONE, "the logo is stored");
    sqlite3_finalize(update);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    storeLogo(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const std::optional<QImage> logo = vorda::session::GetLogoEmpresa();
    if (logo) FUZZ_CHECK(!logo->isNull() && logo->width() > 0 && logo->height() > 0, "a logo is a real picture");
    return 0;
}
