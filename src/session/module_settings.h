#pragma once

#include <QString>
#include <QVector>

#include <utility>

namespace vorda::session {

// Deployment settings of the module, from an INI-style file: the path in the
// environment variable VORDA_SETTINGS, else vorda.ini beside the binary that
// holds this code (the module library). Lines "name=value"; names compared
// without regard to case; blank lines, "[section]" headers and lines starting
// with ";" or "#" are ignored; the value is everything after the first "=",
// without surrounding blanks. A missing file gives no values.
class ModuleSettings {
public:
    static inline const QString kRolePassword = QStringLiteral("role password");
    static inline const QString kFooterCaption = QStringLiteral("footer caption");

    static QString defaultPath();
    static ModuleSettings load();
    static ModuleSettings loadFrom(const QString& path);
    static ModuleSettings parse(const QString& text, const QString& path);

    // Where the values came from (shown in errors; holds no secret).
    const QString& path() const { return path_; }
    // Empty when the name is absent.
    QString value(const QString& name) const;

    // The password of the role VORDA_USER; throws std::runtime_error naming
    // the file and the key (never the value) when it is missing or unusable.
    QString rolePassword() const;
    QString footerCaption() const { return value(kFooterCaption); }

private:
    QString path_;
    QVector<std::pair<QString, QString>> values_;
};

} // namespace vorda::session
