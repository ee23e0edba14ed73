#pragma once

#include <QByteArray>
#include <QString>

namespace vorda::files {
class KeptFile;
}

namespace vorda::report {

// The names under which libxlsxwriter opens the files of one workbook: its
// temporary folder and the file it writes (one source file per platform).
//
// The library opens files by narrow names. On POSIX these are the paths'
// bytes and it writes straight into the kept file's temporary file. On
// Windows a narrow name passes through the ANSI code page, which may not
// hold the characters of the target's folder or of %TEMP%: the library is
// given the temporary folder's short name when needed, writes into a file
// with an ASCII name there, and deliver() copies that file into the kept
// file with wide names.
class XlsxLibraryFiles {
public:
    // Throws FileWriteError (for the kept file's target) when no such name exists.
    explicit XlsxLibraryFiles(files::KeptFile& file);
    XlsxLibraryFiles(const XlsxLibraryFiles&) = delete;
    XlsxLibraryFiles& operator=(const XlsxLibraryFiles&) = delete;

    // As the library takes them.
    QByteArray& temporaryFolder() { return temporaryFolder_; }
    const QByteArray& output() const { return output_; }
    // The file the library writes.
    const QString& outputPath() const { return outputPath_; }

    // Puts the file the library has written into the kept file's temporary
    // file. Throws FileWriteError.
    void deliver();

private:
    files::KeptFile& file_;
    QByteArray temporaryFolder_;
    QByteArray output_;
    QString outputPath_;
};

} // namespace vorda::report
