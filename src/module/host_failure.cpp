// Turns a failure at an export into what a foreign host can read and logs it.

#include "module/host_failure.h"

#include "data/database_error.h"
#include "data/format_settings.h"
#include "forms/abort.h"
#include "session/ansi_codepage.h"
#include "session/notification_log.h"

namespace vorda::module {

QByteArray HostFailure::ansiMessage() const { return session::toAnsi(message); }

std::u16string HostFailure::utf16Message() const {
    return std::u16string(reinterpret_cast<const char16_t*>(message.utf16()), size_t(message.size()));
}

std::optional<HostFailure> describeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const forms::Abort&) {
        return std::nullopt;
    } catch (const data::DatabaseError& error) {
        return HostFailure{error.message(), error.oraCode()};
    } catch (const Error& error) {
        return HostFailure{error.message(), 0};
    } catch (const std::exception& error) {
        return HostFailure{QString::fromUtf8(error.what()), 0};
    } catch (...) {
        return HostFailure{QStringLiteral("Falha sem descrição no módulo."), 0};
    }
}

void logFailure(const HostFailure& failure) {
    try {
        session::NotificationLog(session::NotificationLog::defaultFolder(), data::moduleFormatSettings())
            .save(QStringLiteral("Erro devolvido ao programa: ") + failure.message, QString());
    } catch (...) {
    }
}

} // namespace vorda::module
