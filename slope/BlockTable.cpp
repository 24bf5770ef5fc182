#include "slope/BlockTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTextCodec>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "model/SystemReason.h"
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

// Most characters of a refused field an error line quotes.
constexpr int kQuotedLength = 40;

QString quotedField(const QString &field)
{
    return field.size() <= kQuotedLength ? field : field.left(kQuotedLength) + tr("…");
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
Expected<SlopeBlock> parseBlock(const QStringList &fields, int row)
{
    if (fields.size() < kLeastColumns || fields.size() > kMostColumns)
        return fail(tr("第%1行：应有%2或%3列，实有%4列")
                        .arg(row)
                        .arg(kLeastColumns)
                        .arg(kMostColumns)
                        .arg(fields.size()));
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
            problem = tr("“%1”不是数").arg(quotedField(field));
        else
            problem = checkBlockValue(column, *value).message();
        if (!problem.isEmpty())
            return fail(blockValueError(row, column, problem));
        values[column] = *value;
    }
    return SlopeBlock{values[ColumnW], values[ColumnBeta], values[ColumnLength],
                      values[ColumnC], values[ColumnPhi],  values[ColumnU]};
}

} // namespace

Expected<std::vector<SlopeBlock>> parseBlockTable(const QString &text, QChar separator)
{
    QString content = text;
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
        const bool header = first && isHeader(fields);
        first = false;
        if (header)
            continue;
        if (int(read.size()) >= kMaxSlopeBlocks)
            return fail(tr("第%1行：滑块多于%2块").arg(n + 1).arg(kMaxSlopeBlocks));
        const Expected<SlopeBlock> block = parseBlock(fields, n + 1);
        if (!block)
            return block.failure();
        read.push_back(*block);
    }
    if (read.empty())
        return fail(tr("没有滑块数据"));
    return read;
}

namespace {

// The whole content of the file, at most kMaxCsvBytes: a folder, a file over
// the limit and a device or pipe that gives more are refused with the
// reason, as is a file that cannot be opened.
Expected<QByteArray> readLimited(const QString &path)
{
    // Not blocked by a pipe nobody writes to; reads block again once open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(systemReason(errno));
    struct stat info { };
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return fail(systemReason(error));
    }
    const Failure tooLarge = fail(tr("超过%1 MiB").arg(kMaxCsvBytes / (1024 * 1024)));
    if (S_ISREG(info.st_mode) && info.st_size > kMaxCsvBytes) {
        ::close(fd);
        return tooLarge;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray content;
    char piece[64 * 1024];
    while (content.size() <= kMaxCsvBytes) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return fail(systemReason(error));
        }
        if (got == 0)
            break;
        content.append(piece, int(got));
    }
    ::close(fd);
    if (content.size() > kMaxCsvBytes)
        return tooLarge;
    return content;
}

// The text of the file: UTF-8 with or without a byte-order mark, UTF-16 with
// one (as spreadsheets save "Unicode text"); any other encoding is refused,
// saying what was seen.
Expected<QString> decodeText(const QByteArray &content)
{
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        int n = 0;
        for (unsigned char byte : mark) {
            if (n >= content.size() || static_cast<unsigned char>(content[n]) != byte)
                return false;
            ++n;
        }
        return true;
    };
    if (startsWith({0xFF, 0xFE, 0x00, 0x00}) || startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return fail(tr("文件为UTF-32编码，应为UTF-8或带字节顺序标记的UTF-16"));
    const bool little = startsWith({0xFF, 0xFE});
    if (little || startsWith({0xFE, 0xFF})) {
        const QByteArray units = content.mid(2);
        if (units.size() % 2 != 0)
            return fail(tr("UTF-16文件的字节数不是偶数，文件不完整"));
        const auto *bytes = reinterpret_cast<const uchar *>(units.constData());
        QString decoded;
        decoded.reserve(units.size() / 2);
        for (int i = 0; i < units.size(); i += 2)
            decoded += QChar(little ? qFromLittleEndian<quint16>(bytes + i)
                                    : qFromBigEndian<quint16>(bytes + i));
        return decoded;
    }
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(), content.size(), &state);
    if (state.invalidChars > 0)
        return fail(tr("文件不是UTF-8编码(如GBK)；请存为UTF-8或Unicode文本后再导入"));
    return text;
}

// The separator of the file's blocks: a comma, a tab or a semicolon, the
// first that splits the first line of data into a block's columns, else the
// first that splits it at all; none when none of them does.
std::optional<QChar> detectSeparator(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.trimmed() == QChar(0xFEFF))
            continue;
        std::optional<QChar> splitting;
        for (QChar separator : {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';')}) {
            const int columns = splitFields(line, separator).size();
            if (columns >= kLeastColumns && columns <= kMostColumns)
                return separator;
            if (columns > 1 && !splitting)
                splitting = separator;
        }
        // A line of too few or too many columns is refused by its count.
        return splitting;
    }
    return QLatin1Char(',');
}

// What seems to separate the columns of a line that none of the three
// separators splits: the most frequent character that is no part of a
// number.
QString seenSeparator(const QString &text)
{
    QString line;
    for (const QString &candidate : text.split(QLatin1Char('\n'))) {
        if (!candidate.trimmed().isEmpty()) {
            line = candidate.trimmed();
            break;
        }
    }
    std::map<QChar, int> counts;
    for (QChar c : line) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-')
            && c != QLatin1Char('+') && c != QLatin1Char('"') && c != QChar(0xFEFF))
            ++counts[c];
    }
    QChar most;
    int largest = 0;
    for (const auto &entry : counts) {
        if (entry.second > largest) {
            most = entry.first;
            largest = entry.second;
        }
    }
    if (largest == 0)
        return tr("第一行没有分隔符");
    const QString shown = most == QLatin1Char(' ') ? tr("空格") : QString(most);
    return tr("第一行以“%1”分隔").arg(shown);
}

} // namespace

Expected<std::vector<SlopeBlock>> readBlockCsv(const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    const auto unreadable = [&file](const Failure &reason) {
        return fail(tr("无法读取文件\"%1\"：%2").arg(file, reason.message));
    };
    const Expected<QByteArray> content = readLimited(path);
    if (!content)
        return unreadable(content.failure());
    const Expected<QString> text = decodeText(*content);
    if (!text)
        return unreadable(text.failure());
    const std::optional<QChar> separator = detectSeparator(*text);
    if (!separator)
        return fail(tr("文件\"%1\"的列应以逗号、制表符或分号分隔(%2至%3列)，%4")
                        .arg(file)
                        .arg(kLeastColumns)
                        .arg(kMostColumns)
                        .arg(seenSeparator(*text)));
    return parseBlockTable(*text, *separator);
}
