#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "file/ProjectFile.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/ViewState.h"

// Every field a project saves, one "entry/Element/Child@attribute=value" line
// each in file order, read back from the project file written for it: two
// projects compare field by field through the layout their file uses, and a
// difference names the field. The results are left out unless asked for.
// The view state is the document's, not the project's: every project is
// saved under the same one, analysed when the results are asked for.
inline QStringList savedFields(const AnalysedProject &project, bool withResults = false)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fields.orv"));
    ViewState shown;
    shown.status = withResults ? StatusAnalysed : StatusInput;
    if (!ProjectFile().writeFile(project, shown, path).ok())
        return {QStringLiteral("not saved")};
    QStringList fields;
    QuaZip zip(path);
    zip.open(QuaZip::mdUnzip);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString entry = zip.getCurrentFileName();
        if (!withResults && entry == QLatin1String("result.xml"))
            continue;
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(file.readAll());
        QStringList elements{entry};
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                elements << reader.name().toString();
                for (const QXmlStreamAttribute &a : reader.attributes())
                    fields << elements.join('/') + '@' + a.name() + '=' + a.value();
            } else if (reader.isEndElement()) {
                elements.removeLast();
            } else if (reader.isCharacters() && !reader.isWhitespace()) {
                fields << elements.join('/') + '=' + reader.text();
            }
        }
    }
    return fields;
}
