/*
 * Turns comma- or tab-separated text into slope blocks, either all of them or none. readBlockCsv
 * loads a file and hands its text to parseBlockTable, which splits it into lines, the lines into
 * fields and the fields into checked numbers. Blocks gather in a local list that replaces the
 * caller's only after the last line has passed. The first problem stops the reading and is
 * described in the error text.
 */
#include "slope/BlockTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <optional>

#include "slope/TransferCoefficient.h"

namespace {

// Far more than any table of blocks; a larger file is none.
constexpr qint64 kMaxCsvBytes = 16 * 1024 * 1024;
// ColumnU is the index of the last column, 5, and so also the number of columns before it, which
// are the required ones.
constexpr int kLeastColumns = ColumnU;
constexpr int kMostColumns = BlockColumns;

QString tr(const char *text)
{
    return QCoreApplication::translate("SlopeThrust", text);
}

// The fields of one line; a field in double quotes may hold the separator,
// and a doubled quote inside stands for one.
QStringList splitFields(const QString &line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Must be tested before the single quote, or the first of a doubled pair would end the
            // quoted part.
            if (c == QLatin1Char('"') && i + 1 < line.size()
                && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it. A line ending in one thus yields an empty last
    // field: 100,30,5,10,20, has six fields, and U is read as 0.
    fields << field.trimmed();
    return fields;
}

std::optional<double> number(const QString &field)
{
    bool ok = false;
    // The C locale keeps the decimal point the same whatever the user's settings.
    const double value = QLocale::c().toDouble(field, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A header names the columns of a block: as many fields, none a number.
bool isHeader(const QStringList &fields)
{
    if (fields.size() < kLeastColumns || fields.size() > kMostColumns)
        return false;
    for (const QString &field : fields) {
        // One number is enough to make the line data, so a header with a stray number is refused
        // as a bad block, not skipped.
        if (number(field))
            return false;
    }
    return true;
}

// One block from the fields of line `row`, or the refusal of its first bad
// field. An empty pore-water field is 0.
bool parseBlock(const QStringList &fields, int row, SlopeBlock *block, QString *error)
{
    if (fields.size() < kLeastColumns || fields.size() > kMostColumns) {
        *error = tr("第%1行：应有%2或%3列，实有%4列")
                     .arg(row)
                     .arg(kLeastColumns)
                     .arg(kMostColumns)
                     .arg(fields.size());
        return false;
    }
    // The zeros stand for a pore-water column that is absent or empty.
    double values[BlockColumns] = {};
    for (int column = 0; column < fields.size(); ++column) {
        const QString &field = fields[column];
        if (field.isEmpty() && column == ColumnU)
            continue;
        const std::optional<double> value = number(field);
        QString problem;
        if (field.isEmpty())
            problem = tr("缺少数值");
        else if (!value)
            problem = tr("“%1”不是数").arg(field);
        else
            problem = blockValueProblem(column, *value);
        if (!problem.isEmpty()) {
            *error = blockValueError(row, column, problem);
            return false;
        }
        // The value is present here, as a field that is no number has been refused above.
        values[column] = *value;
    }
    *block = SlopeBlock{values[ColumnW], values[ColumnBeta], values[ColumnLength],
                        values[ColumnC], values[ColumnPhi],  values[ColumnU]};
    return true;
}

} // namespace

bool parseBlockTable(const QString &text, QChar separator, std::vector<SlopeBlock> *blocks,
                     QString *error)
{
    QString content = text;
    // Left in place, the mark would stick to the first field, and a number there could not be
    // read.
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    const QStringList lines = content.split(QLatin1Char('\n'));
    std::vector<SlopeBlock> read;
    bool first = true;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = splitFields(line, separator);
        // Only the first line that is not empty can be a header.
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        // Checked before adding, so exactly kMaxSlopeBlocks blocks are still accepted. The line
        // number n + 1 also counts headers and empty lines, and so matches the text.
        if (int(read.size()) >= kMaxSlopeBlocks) {
            *error = tr("第%1行：滑块多于%2块").arg(n + 1).arg(kMaxSlopeBlocks);
            return false;
        }
        SlopeBlock block;
        if (!parseBlock(fields, n + 1, &block, error))
            return false;
        read.push_back(block);
    }
    if (read.empty()) {
        *error = tr("没有滑块数据");
        return false;
    }
    *blocks = std::move(read);
    error->clear();
    return true;
}

bool readBlockCsv(const QString &path, std::vector<SlopeBlock> *blocks, QString *error)
{
    QFile file(path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCsvBytes) {
        *error = tr("无法读取文件\"%1\"").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return parseBlockTable(QString::fromUtf8(file.readAll()), QLatin1Char(','), blocks, error);
}
