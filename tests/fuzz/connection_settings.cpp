// Fuzz target: the host's connection text (as Windows-1252 bytes and as
// UTF-8) applied to a connection, and the module settings file.
#include "data/connection.h"
#include "fuzz_check.h"
#include "session/connection_text.h"
#include "session/module_settings.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorda;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));  // ends with a NUL
    const QString text = QString::fromUtf8(bytes);

    for (const session::ConnectionText& connectionText :
         {session::ConnectionText(text), session::ConnectionText::fromAnsi(bytes.constData())}) {
        for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"})
        {
            const QString value = connectionText.value(QString::fromLatin1(name));
            FUZZ_CHECK(!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')),
                       "a value ends at its line");
        }
        data::Connection connection;
        connectionText.applyTo(connection);
        FUZZ_CHECK(!connection.connected(), "applying the text does not connect");
    }

    const session::ModuleSettings settings = session::ModuleSettings::parse(text, QStringLiteral("fuzz.ini"));
    settings.footerCaption();
    try {
        const QString password = settings.rolePassword();
        FUZZ_CHECK(!password.isEmpty(), "a role password is never empty");
    } catch (const std::runtime_error& e) {
        // Short values may occur in the message's own words by chance.
        const QString password = settings.value(session::ModuleSettings::kRolePassword);
        FUZZ_CHECK(password.size() < 8 || !QString::fromUtf8(e.what()).contains(password),
                   "the error never shows the password");
    }
    return 0;
}
