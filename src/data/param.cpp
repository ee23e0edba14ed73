#include "data/param.h"

#include "data/database_error.h"

namespace vorda::data {

void Param::setValue(ParamType type, const QVariant& value) {
    type_ = type;
    value_ = value;
}

Param* ParamList::find(const QString& name) {
    for (Param& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Param* ParamList::find(const QString& name) const {
    return const_cast<ParamList*>(this)->find(name);
}

Param& ParamList::byName(const QString& name) {
    if (Param* p = find(name)) return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void ParamList::parseFrom(const QString& sql) {
    QVector<Param> fresh;
    for (const QString& name : placeholderNames(sql)) {
        bool seen = false;
        for (const Param& p : fresh) seen = seen || p.name().compare(name, Qt::CaseInsensitive) == 0;
        if (seen) continue;
        const Param* old = find(name);
        fresh.append(old ? *old : Param(name));
    }
    items_ = std::move(fresh);
}

QStringList placeholderNames(const QString& sql) {
    QStringList names;
    const int n = sql.size();
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {  // literal or quoted identifier; doubled quotes stay inside
            const QChar q = c;
            for (++i; i < n; ++i) {
                if (sql[i] == q) {
                    if (i + 1 < n && sql[i + 1] == q) ++i;
                    else break;
                }
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')
                   && (i == 0 || sql[i - 1] != u':')) {
            int j = i + 1;
            while (j < n && isIdent(sql[j])) ++j;
            names.append(sql.mid(i + 1, j - i - 1));
            i = j - 1;
        }
    }
    return names;
}

} // namespace vorda::data
