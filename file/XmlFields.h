#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

// The layout of one record in the project file, shared by its writer and its
// reader so that both always agree: the attributes of the record's own
// element, its text elements and its attribute-carrying child elements, each
// bound to the field it holds.
//
// Numbers are written in the general format with as many significant digits
// as it takes to read back the same value, and parsed with the C locale. In
// data.xml and result.xml an attribute that is missing or does not parse
// reads as 0, as files of earlier versions were read; a layout of strict
// numbers (design.xml, slope.xml) fails the parse on a value that is there
// but is no finite number, naming the element, the attribute and the value.

namespace xmlfields {

// Largest number of records one list element may create: far more than any
// project or analysis holds, few enough that a hostile file cannot exhaust
// memory and that whatever was read still saves within the entry limit.
constexpr int kMaxListRecords = 20000;

template <class R>
using Member = std::variant<double R::*, float R::*, int R::*, short R::*>;

// Names are held as ready-made strings: the stream writer takes them so, and
// converting thousands of them per save shows in its time.
template <class R>
struct Attr {
    QString name;
    Member<R> member;
};

template <class R>
using TextMember = std::variant<QString R::*, int R::*>;

template <class R>
struct Text {
    QString element;
    TextMember<R> member;
};

template <class R>
struct Child {
    QString element;
    std::vector<Attr<R>> attrs;
};

template <class R>
struct Layout {
    std::vector<Attr<R>> own;
    std::vector<Text<R>> texts;
    std::vector<Child<R>> children;
    // A value that does not parse fails the parse instead of reading 0.
    bool strictNumbers = false;
};

constexpr QLatin1String operator""_l1(const char *text, std::size_t size)
{
    return QLatin1String(text, int(size));
}

// C's %g with the fewest significant digits that read back as the same
// number, whatever the locale: what a file stores gives the figures the
// program showed before saving. Values of up to six digits are written as
// files of earlier versions wrote them (0.5, -480, 3.15e+07).
inline QString format(double v)
{
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, v, std::chars_format::general);
    return QString::fromLatin1(text, int(end.ptr - text));
}
// A single-precision field reads back as the same single-precision number.
inline QString format(float v)
{
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, v, std::chars_format::general);
    return QString::fromLatin1(text, int(end.ptr - text));
}
inline QString format(int v)
{
    return QString::number(v);
}
inline QString format(short v)
{
    return QString::number(v);
}
// A text as XML 1.0 can hold it: control characters other than tab, line
// feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates have no
// representation at all, not even as character references, and the stream
// writer would leave a document that cannot be read back. They are dropped.
inline QString format(const QString &v)
{
    const auto allowed = [](char16_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800)
               || (c >= 0xE000 && c < 0xFFFE);
    };
    QString text;
    text.reserve(v.size());
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c.isHighSurrogate() && i + 1 < v.size() && v.at(i + 1).isLowSurrogate()) {
            text += c;
            text += v.at(++i);
        } else if (allowed(c.unicode())) {
            text += c;
        }
    }
    return text;
}

// The number of a text; false when it is none.
template <class T>
bool parseNumber(QStringRef text, T *v)
{
    bool ok = false;
    if constexpr (std::is_same_v<T, double>)
        *v = text.toDouble(&ok);
    else if constexpr (std::is_same_v<T, float>)
        *v = text.toFloat(&ok);
    else if constexpr (std::is_same_v<T, int>)
        *v = text.toInt(&ok);
    else
        *v = text.toShort(&ok);
    return ok;
}

template <class T>
T parse(QStringRef text)
{
    T v{};
    return parseNumber(text, &v) ? v : T{};
}

// Most characters of a refused value quoted in a message.
constexpr int kQuotedLength = 40;

inline QString quoted(QStringRef text)
{
    return text.size() <= kQuotedLength ? text.toString()
                                        : text.left(kQuotedLength).toString() + QStringLiteral("…");
}

template <class R>
void writeAttrs(QXmlStreamWriter &w, const R &rec, const std::vector<Attr<R>> &attrs)
{
    for (const Attr<R> &a : attrs)
        std::visit([&](auto m) { w.writeAttribute(a.name, format(rec.*m)); }, a.member);
}

// Reads the attributes into the record. With strict numbers a value that is
// there but no finite number fails the parse and leaves the field as it was.
template <class R>
void readAttrs(QXmlStreamReader &r, R &rec, const std::vector<Attr<R>> &attrs,
               bool strictNumbers = false)
{
    const QXmlStreamAttributes values = r.attributes();
    for (const Attr<R> &a : attrs) {
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(rec.*m)>;
                const QStringRef text = values.value(a.name);
                T v{};
                bool ok = parseNumber(text, &v);
                if constexpr (std::is_floating_point_v<T>)
                    ok = ok && (!strictNumbers || std::isfinite(v));
                if (ok || !strictNumbers || text.isNull())
                    rec.*m = ok ? v : T{};
                else if (!r.hasError())
                    r.raiseError(QStringLiteral("%1的%2值\"%3\"不是有限的数")
                                     .arg(r.name().toString(), a.name, quoted(text)));
            },
            a.member);
    }
}

// Writes the record as element `name` with its content.
template <class R>
void writeRecord(QXmlStreamWriter &w, const QString &name, const R &rec, const Layout<R> &layout)
{
    w.writeStartElement(name);
    writeAttrs(w, rec, layout.own);
    for (const Text<R> &t : layout.texts)
        std::visit([&](auto m) { w.writeTextElement(t.element, format(rec.*m)); }, t.member);
    for (const Child<R> &c : layout.children) {
        w.writeEmptyElement(c.element);
        writeAttrs(w, rec, c.attrs);
    }
    w.writeEndElement();
}

// Calls `handle` for every child element of the current element. A child the
// handler leaves at its start is skipped with its content. Returns at the end
// of the current element, or on the first malformed token.
template <class F>
void forEachChild(QXmlStreamReader &r, F handle)
{
    while (r.readNextStartElement()) {
        handle();
        if (r.isStartElement())
            r.skipCurrentElement();
    }
}

// Reads the record in place from the current element: fields of absent
// elements keep their values, unknown children are skipped.
template <class R>
void readRecord(QXmlStreamReader &r, R &rec, const Layout<R> &layout)
{
    readAttrs(r, rec, layout.own, layout.strictNumbers);
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        for (const Text<R> &t : layout.texts) {
            if (name == t.element) {
                const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
                std::visit(
                    [&](auto m) {
                        using T = std::remove_reference_t<decltype(rec.*m)>;
                        if constexpr (std::is_same_v<T, QString>)
                            rec.*m = text;
                        else
                            rec.*m = parse<T>(QStringRef(&text));
                    },
                    t.member);
                return;
            }
        }
        for (const Child<R> &c : layout.children) {
            if (name == c.element) {
                readAttrs(r, rec, c.attrs, layout.strictNumbers);
                return;
            }
        }
    });
}

// The list rule: every child element of the list element makes one record
// from the record defaults; children of the expected name fill it. A list
// longer than kMaxListRecords fails the parse.
template <class R>
void readList(QXmlStreamReader &r, std::vector<R> &list, QLatin1String element,
              const Layout<R> &layout)
{
    list.clear();
    forEachChild(r, [&] {
        if (int(list.size()) >= kMaxListRecords) {
            r.raiseError(QStringLiteral("too many records"));
            return;
        }
        R rec;
        if (r.name() == element)
            readRecord(r, rec, layout);
        list.push_back(rec);
    });
}

template <class R>
void writeList(QXmlStreamWriter &w, const QString &listName, const QString &element,
               const std::vector<R> &list, const Layout<R> &layout)
{
    w.writeStartElement(listName);
    for (const R &rec : list)
        writeRecord(w, element, rec, layout);
    w.writeEndElement();
}

// The version check: a version above 1.001, taken as a 32-bit float, is a
// newer file this program does not understand.
// A file of a later version than this program writes stops the read with
// both versions named.
inline void checkVersion(QXmlStreamReader &r)
{
    const QStringRef text = r.attributes().value(QLatin1String("version"));
    if (double(text.toFloat()) > 1.001)
        r.raiseError(QCoreApplication::translate(
                         "ProjectFile", "文件版本为%1，新于本程序能读取的版本%2，请用新版程序打开")
                         .arg(text.toString(), QStringLiteral("1.0")));
}

inline void writeVersion(QXmlStreamWriter &w)
{
    w.writeEmptyElement(QStringLiteral("FileVer"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
}

// Reads to the root element; false when the document has none of that name.
// A root of another name fails the parse: the entry is not the file's own,
// and reading it as empty would let the next save replace what it holds.
inline bool enterRoot(QXmlStreamReader &r, QLatin1String root)
{
    if (!r.readNextStartElement())
        return false;
    if (r.name() == root)
        return true;
    r.raiseError(
        QStringLiteral("不是项目文件：根元素为%1，应为%2").arg(quoted(r.name()), QString(root)));
    return false;
}

inline void startDocument(QXmlStreamWriter &w, const QString &root)
{
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(root);
    writeVersion(w);
}

inline void endDocument(QXmlStreamWriter &w)
{
    w.writeEndElement();
    w.writeEndDocument();
}

} // namespace xmlfields
