#pragma once

namespace vorda::data {

// Column types as a driver reports them, before the connection's map rules apply.
enum class DriverType {
    Bcd,       // NUMBER within the decimal limits (precision <= 18, scale <= 4)
    FmtBcd,    // NUMBER beyond those limits
    Integer,   // whole number without declared precision (expressions such as COUNT)
    Double,    // binary floating point
    String,
    DateTime,  // Oracle DATE
    Blob,
};

// Column types as windows and reports see them, after the map rules.
enum class FieldType {
    SByte,     // signed 8-bit
    Int16,
    Int32,
    Int64,
    Double,
    Bcd,       // decimal held as a double; at most 18 digits
    FmtBcd,
    String,
    DateTime,
    TimeStamp,
    Blob,
};

const char* fieldTypeName(FieldType type);
bool isNumeric(FieldType type);
bool isWholeNumber(FieldType type);

} // namespace vorda::data
