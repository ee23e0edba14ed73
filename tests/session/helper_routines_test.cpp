#include "session/helper_routines.h"

#include "data/statement.h"
#include "database_fixture.h"
#include "session/connection_text.h"
#include "session/global_library.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorda::session {
namespace {

class HelperRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConnectionText(QString::fromLatin1(db.connectionText("DEFAULT COMPANY=12\r\n"))).applyTo(connection());
    }
    data::Connection& connection() { return *library.DBXConnection(); }

    // CHAVE, NUMERO, DATA, CARACTER of the rows of a key.
    QVector<QVector<QVariant>> rowsOf(int key) {
        data::Query query(&connection());
        query.addLine(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM VORDA.CLAUSULA_IN WHERE CHAVE = %1 "
                                     "ORDER BY NUMERO, CARACTER").arg(key));
        query.open();
        return query.result().rows;
    }

    testing::DatabaseFixture db;
    TGlobal_Library library;
};

struct AcceptedCase {
    const char* kind;
    TaggedValue value;
    int column;  // 1 NUMERO, 2 DATA, 3 CARACTER
    QVariant stored;
};

TEST_F(HelperRoutinesTest, InsertClausulaInWritesEachKindToItsColumn) {
    const QDateTime moment(QDate(2025, 1, 17), QTime(6, 30, 5));
    const AcceptedCase cases[] = {
        {"smallint", {VarType::SmallInt, qint16(-5)}, 1, -5},
        {"integer", {VarType::Integer, 101}, 1, 101},
        {"single", {VarType::Single, 1.5f}, 1, 1.5},
        {"double", {VarType::Double, 2.25}, 1, 2.25},
        {"currency", {VarType::Currency, qint64(12345)}, 1, 1.2345},
        {"byte", {VarType::Byte, quint8(200)}, 1, 200},
        {"date", {VarType::Date, moment}, 2, moment},
        {"8-bit string", {VarType::String, QByteArray("Exporta\xE7\xE3o")}, 3, QStringLiteral("Exportação")},
        {"UTF-16 string", {VarType::UString, QStringLiteral("UE")}, 3, QStringLiteral("UE")},
    };
    for (const auto& c : cases) {
        DeleteClausulaIn(9);
        InsertClausulaIn(9, c.value);
        const auto rows = rowsOf(9);
        ASSERT_EQ(rows.size(), 1) << c.kind;
        EXPECT_EQ(rows[0][0].toInt(), 9) << c.kind;
        for (int column = 1; column <= 3; ++column) {
            if (column != c.column) {
                EXPECT_TRUE(rows[0][column].isNull()) << c.kind << " column " << column;
            } else if (c.stored.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(rows[0][column].toDateTime(), c.stored.toDateTime()) << c.kind;
            } else if (c.stored.typeId() == QMetaType::QString) {
                EXPECT_EQ(rows[0][column].toString(), c.stored.toString()) << c.kind;
            } else {
                EXPECT_DOUBLE_EQ(rows[0][column].toDouble(), c.stored.toDouble()) << c.kind;
            }
        }
    }
}

TEST_F(HelperRoutinesTest, InsertClausulaInRefusesOtherKindsBeforeSendingAnything) {
    InsertClausulaIn(1, {VarType::Integer, 101});
    const TaggedValue refused[] = {
        {},
        {VarType::Null, {}},
        {VarType::Boolean, true},
        {VarType::OleStr, QStringLiteral("x")},
        {VarType::ShortInt, -1},
        {VarType::Word, 1},
        {VarType::LongWord, 1},
        {VarType::Int64, qint64(1) << 40},
        {VarType::UInt64, 1},
        {static_cast<std::uint16_t>(kVarArrayBit | 3), QVariantList{1, 2}},
    };
    for (const auto& value : refused) {
        try {
            InsertClausulaIn(1, value);
            ADD_FAILURE() << "type code " << value.typeCode << " accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!") << "type code " << value.typeCode;
        }
    }
    const auto rows = rowsOf(1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1].toInt(), 101);
}

TEST_F(HelperRoutinesTest, DeleteClausulaInClearsOnlyItsKey) {
    InsertClausulaIn(1, {VarType::Integer, 101});
    InsertClausulaIn(1, {VarType::Integer, 102});
    InsertClausulaIn(3, {VarType::UString, QStringLiteral("UE")});
    DeleteClausulaIn(1);
    EXPECT_TRUE(rowsOf(1).isEmpty());
    ASSERT_EQ(rowsOf(3).size(), 1);
    EXPECT_EQ(rowsOf(3)[0][3].toString(), QStringLiteral("UE"));
}

TEST_F(HelperRoutinesTest, GetServerDateTimeReadsTheServersClock) {
    db.admin().setSysdateOffsetSeconds(3600);
    const QDateTime expected = QDateTime::currentDateTime().addSecs(3600);
    const QDateTime server = GetServerDateTime();
    EXPECT_LE(std::abs(server.secsTo(expected)), 2) << server.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(server.time().msec(), 0);
}

QByteArray imageBytes(const char* format) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct LogoCase {
    const char* situation;
    const char* logoSql;  // null: no row for the company
    bool hasLogo;
};

TEST_F(HelperRoutinesTest, GetLogoEmpresaGivesABitmapOrNothingNeverAnError) {
    const QString bmp = QString::fromLatin1("X'" + imageBytes("BMP").toHex() + "'");
    const QString png = QString::fromLatin1("X'" + imageBytes("PNG").toHex() + "'");
    const QByteArray bmpSql = bmp.toLatin1(), pngSql = png.toLatin1();
    const LogoCase cases[] = {
        {"bitmap", bmpSql.constData(), true},
        {"null logo", "NULL", false},
        {"not an image", "X'00112233445566'", false},
        {"a PNG, not a bitmap", pngSql.constData(), false},
        {"no row for the company", nullptr, false},
    };
    for (const auto& c : cases) {
        db.admin().exec(QStringLiteral("DELETE FROM EMPRESA"));
        if (c.logoSql)
            db.admin().exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
                                           "VALUES (12, 'Frigorífico', %1)").arg(QString::fromLatin1(c.logoSql)));
        const std::optional<QImage> logo = GetLogoEmpresa();
        EXPECT_EQ(logo.has_value(), c.hasLogo) << c.situation;
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(4, 3)) << c.situation;
        }
    }
}

TEST_F(HelperRoutinesTest, GetLogoEmpresaSwallowsDatabaseErrors) {
    connection().setPassword(QStringLiteral("wrong"));
    EXPECT_FALSE(GetLogoEmpresa().has_value());
    EXPECT_THROW(GetServerDateTime(), std::exception);  // the others pass errors on
}

} // namespace
} // namespace vorda::session
