#include "session/ansi_codepage.h"

#include <gtest/gtest.h>

namespace vorda::session {
namespace {

struct AnsiCase {
    QByteArray bytes;
    QString text;
};

TEST(AnsiCodePage, DecodesAndEncodesWindows1252) {
    const AnsiCase cases[] = {
        {"SERVER NAME=x", QStringLiteral("SERVER NAME=x")},
        {"C\xE2mara Resfriamento", QStringLiteral("Câmara Resfriamento")},
        {"\x80 \x8A \x9F", QStringLiteral("€ Š Ÿ")},
        {"\xE7\xE3o \xC9", QStringLiteral("ção É")},
        {"\x81\x8D", QString(QChar(0x81)) + QChar(0x8D)},  // unassigned codes keep their control value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromAnsi(c.bytes), c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(toAnsi(c.text), c.bytes) << c.text.toStdString();
    }
}

TEST(AnsiCodePage, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(AnsiCodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(toAnsi(QStringLiteral("Ωx→")), QByteArray("?x?"));
}

} // namespace
} // namespace vorda::session
