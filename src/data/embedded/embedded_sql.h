#pragma once

namespace vorda::data::embedded {

// The host's tables and indexes (schema.sql).
const char* schemaSql();
// The engine's own tables: accounts, role passwords, settings and DUAL.
const char* engineTablesSql();

} // namespace vorda::data::embedded
