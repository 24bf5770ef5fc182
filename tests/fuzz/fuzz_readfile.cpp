// Reads arbitrary bytes as a project file, and as the data.xml, the
// result.xml, the design.xml and the slope.xml of an otherwise sound archive.
// Nothing may crash, hang or touch memory it does not own; a file that reads must also save and read again.

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/FuzzArchive.h"

namespace {

const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvane-fuzz-XXXXXX"));
    return dir;
}

void readAndResave(const QString &path)
{
    ShownProject dc = defaultShown();
    ProjectFile fs;
    if (!fs.readFile(dc.project, dc.model, dc, path).ok())
        return;
    const QString copy = scratch().filePath(QStringLiteral("resaved.orv"));
    ShownProject again = defaultShown();
    if (!fs.writeFile(dc, dc, copy).ok()
        || !fs.readFile(again.project, again.model, again, copy).ok())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString archive = scratch().filePath(QStringLiteral("input.orv"));

    if (writeBytes(archive, bytes))
        readAndResave(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), bytes}}))
        readAndResave(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), analysedData()},
                               {QStringLiteral("result.xml"), bytes}}))
        readAndResave(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), inputData()},
                               {QStringLiteral("design.xml"), bytes}}))
        readAndResave(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), inputData()},
                               {QStringLiteral("slope.xml"), bytes}}))
        readAndResave(archive);
    return 0;
}
