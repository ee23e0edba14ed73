#include "data/field_type.h"

namespace vorda::data {

const char* fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::SByte: return "SByte";
    case FieldType::Int16: return "Int16";
    case FieldType::Int32: return "Int32";
    case FieldType::Int64: return "Int64";
    case FieldType::Double: return "Double";
    case FieldType::Bcd: return "Bcd";
    case FieldType::FmtBcd: return "FmtBcd";
    case FieldType::String: return "String";
    case FieldType::DateTime: return "DateTime";
    case FieldType::TimeStamp: return "TimeStamp";
    case FieldType::Blob: return "Blob";
    }
    return "?";
}

bool isWholeNumber(FieldType type) {
    return type == FieldType::SByte || type == FieldType::Int16 || type == FieldType::Int32
        || type == FieldType::Int64;
}

bool isNumeric(FieldType type) {
    return isWholeNumber(type) || type == FieldType::Double || type == FieldType::Bcd
        || type == FieldType::FmtBcd;
}

} // namespace vorda::data
