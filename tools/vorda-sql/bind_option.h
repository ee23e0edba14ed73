#pragma once

#include "data/param.h"

#include <QString>
#include <QVariant>

namespace vorda::sqltool {

// A value given on the command line as NAME=TYPE:VALUE, where TYPE is num,
// int, str or date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS).
struct Binding {
    QString name;
    data::ParamType type = data::ParamType::Unknown;
    QVariant value;
};

// Throws std::invalid_argument with a message for the user.
Binding parseBinding(const QString& option);

} // namespace vorda::sqltool
