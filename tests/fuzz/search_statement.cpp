// Fuzz target: the search statement of the search dialogs, with the check
// that the searched text, whatever it holds, stays inside one string literal
// as the embedded engine's own lexer reads the statement. Input: byte 0 picks
// the search mode, byte 1 the case mode and the field; the rest is the text.
#include "data/database_error.h"
#include "data/embedded/sql_lexer.h"
#include "fuzz_check.h"
#include "search/search_statement.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorda;
    using data::embedded::TokenKind;
    if (size < 2) return 0;
    static const QStringList fields = {QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"),
                                       QStringLiteral("Nome da câmara"), QStringLiteral("SIGLA")};
    const QString mode = search::SearchStatement::searchModes[data[0] % search::SearchStatement::searchModes.size()];
    const auto caseMode = static_cast<search::CaseMode>(data[1] % 3);
    const QString& field = fields[(data[1] / 3) % fields.size()];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    search::SearchStatement statement;
    statement.open(QStringLiteral("SELECT CODIGO, DESCRICAO, SIGLA FROM VORDA_PEC.DESTINO_ABATE"), field);
    statement.applySearch(field, mode, text, caseMode);
    const QString where = statement.entries().at(statement.locate(search::SearchStatement::whereMarker) + 1);

    std::vector<data::embedded::Token> tokens;
    try {
        tokens = data::embedded::tokenize(statement.entries().join(QLatin1Char('\n')));
        tokens = data::embedded::tokenize(where);
    } catch (const data::DatabaseError&) {
        FUZZ_CHECK(false, "the search statement always tokenizes");
    }
    // WHERE, the field (bare or inside Upper/Lower), the operator, and the
    // value: one literal, the last token.
    int literals = 0;
    for (const auto& token : tokens) literals += token.kind == TokenKind::String ? 1 : 0;
    FUZZ_CHECK(literals == 1, "the value is one literal");
    FUZZ_CHECK(tokens.back().kind == TokenKind::String, "nothing follows the value");
    FUZZ_CHECK(tokens.front().isWord("WHERE"), "the entry starts with WHERE");
    const auto quotedFields = std::count_if(tokens.begin(), tokens.end(),
                                            [](const auto& t) { return t.kind == TokenKind::QuotedName; });
    FUZZ_CHECK(quotedFields == 1, "the field is one quoted name");
    return 0;
}
