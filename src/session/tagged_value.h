#pragma once

#include <QVariant>

#include <cstdint>

namespace vorda::session {

// Type codes of a tagged value: the OLE Automation variant codes, plus the
// host platform's codes for its 8-bit (256) and UTF-16 (258) strings. An
// array is the element code with the array bit set.
enum class VarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    SmallInt = 2,   // 16-bit signed
    Integer = 3,    // 32-bit signed
    Single = 4,     // 32-bit floating point
    Double = 5,     // 64-bit floating point
    Currency = 6,   // 64-bit fixed point, 4 decimals
    Date = 7,       // date-time
    OleStr = 8,
    Boolean = 11,
    ShortInt = 16,  // 8-bit signed
    Byte = 17,      // 8-bit unsigned
    Word = 18,      // 16-bit unsigned
    LongWord = 19,  // 32-bit unsigned
    Int64 = 20,
    UInt64 = 21,
    String = 256,   // 8-bit, Windows-1252
    UString = 258,  // UTF-16
};

constexpr std::uint16_t kVarArrayBit = 0x2000;

// A value with its kind. Payloads: whole numbers as integers, floating point
// as double (float for Single), currency as a qint64 count of ten-thousandths,
// date-time as QDateTime, 8-bit strings as QByteArray, UTF-16 strings as QString.
struct TaggedValue {
    std::uint16_t typeCode = static_cast<std::uint16_t>(VarType::Empty);
    QVariant payload;

    TaggedValue() = default;
    TaggedValue(VarType type, QVariant value) : typeCode(static_cast<std::uint16_t>(type)), payload(std::move(value)) {}
    TaggedValue(std::uint16_t code, QVariant value) : typeCode(code), payload(std::move(value)) {}
};

} // namespace vorda::session
