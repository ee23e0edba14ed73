#include "module/host_failure.h"

#include "data/database_error.h"
#include "forms/abort.h"
#include "report/report_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorda::module {
namespace {

template <typename Failure>
std::optional<HostFailure> describe(const Failure& failure) {
    try {
        throw failure;
    } catch (...) {
        return describeFailure(std::current_exception());
    }
}

TEST(HostFailure, CarriesTheMessageAndTheOraNumberOnlyOfDatabaseErrors) {
    struct Case {
        const char* kind;
        std::optional<HostFailure> described;
        QString message;
        int oraNumber;
    };
    const Case cases[] = {
        {"database error", describe(data::DatabaseError(1017, "ORA-01017: invalid username/password; logon denied")),
         "ORA-01017: invalid username/password; logon denied", 1017},
        {"data layer's own", describe(data::DatabaseError("Campo não encontrado")), "Campo não encontrado", 0},
        {"report error", describe(report::FileWriteError("/x/a.pdf", "disco cheio")),
         "Não foi possível gravar o arquivo \"/x/a.pdf\": disco cheio", 0},
        {"standard exception (UTF-8)", describe(std::runtime_error("Sessão fechada")), "Sessão fechada", 0},
        {"not an exception class", describe(42), "Falha sem descrição no módulo.", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.described) << c.kind;
        EXPECT_EQ(c.described->message, c.message) << c.kind;
        EXPECT_EQ(c.described->oraNumber, c.oraNumber) << c.kind;
    }
}

TEST(HostFailure, TheSilentAbortReachesNoHost) { EXPECT_FALSE(describe(forms::Abort())); }

TEST(HostFailure, GivesTheMessageInTheAnsiCodePageAndInUtf16) {
    const HostFailure failure{QStringLiteral("Câmara não encontrada – €"), 0};
    EXPECT_EQ(failure.ansiMessage(), QByteArray("C\xE2mara n\xE3o encontrada \x96 \x80"));
    EXPECT_EQ(failure.utf16Message(), u"Câmara não encontrada – €");
}

} // namespace
} // namespace vorda::module
