// Qt's own user-visible texts in Brazilian Portuguese.
#include "forms/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vorda::forms {

bool installQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    const QString name = QStringLiteral("vorda_qt_pt_BR");
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(name);
    // Qt's own folder on a system-wide Qt; "translations" beside the program
    // where Qt is deployed with it (Windows).
    const QString file = QStringLiteral("qtbase_pt_BR");
    const bool loaded = translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                        || translator->load(file, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace vorda::forms
