#pragma once

#include "session/tagged_value.h"

#include <QDateTime>
#include <QImage>

#include <cstdint>
#include <optional>

namespace vorda::session {

// Round trips on Global_Library's connection, each through a transient
// statement released on every path. Database errors reach the caller,
// except in GetLogoEmpresa.

// The database server's clock (one-second resolution).
QDateTime GetServerDateTime();

// The current company's logo (a BMP in VORDA_FIS.EMPRESA.LOGOTIPO); none when
// there is no row, no picture, content that is not a bitmap, or any failure.
std::optional<QImage> GetLogoEmpresa();

// IN-list table VORDA.CLAUSULA_IN: clears one key / adds one value under it.
void DeleteClausulaIn(std::int32_t chave);
// Throws std::runtime_error("Tipo de dado inválido!") for a kind the table
// cannot hold, before anything is sent.
void InsertClausulaIn(std::int32_t chave, TaggedValue dados);

} // namespace vorda::session
