// libxlsxwriter's files on POSIX: a path's bytes name it, so the library
// writes straight into the kept file's temporary file.
#include "report/output/xlsx_library_files.h"

#include "files/kept_file.h"

#include <QDir>
#include <QFile>

namespace vorda::report {

XlsxLibraryFiles::XlsxLibraryFiles(files::KeptFile& file)
    : file_(file),
      temporaryFolder_(QFile::encodeName(QDir::tempPath())),
      output_(QFile::encodeName(file.temporaryPath())),
      outputPath_(file.temporaryPath()) {}

void XlsxLibraryFiles::deliver() {}

} // namespace vorda::report
