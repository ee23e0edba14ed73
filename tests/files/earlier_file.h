#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorda::test {

// A folder of its own holding one earlier file, to be written over.
struct EarlierFile {
    explicit EarlierFile(const QString& name = QStringLiteral("report.pdf")) : path(dir.filePath(name)) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kContent);
    }
    QByteArray content() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every file in the folder, hidden ones included.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    bool untouched() const { return content() == kContent && files() == QStringList{QFileInfo(path).fileName()}; }

    static constexpr const char* kContent = "earlier report";
    QTemporaryDir dir;
    QString path;
};

} // namespace vorda::test
