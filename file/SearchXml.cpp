#include "file/SearchXml.h"

#include <QStringList>

#include "file/XmlFields.h"

using namespace xmlfields;

namespace {

struct NamedRange {
    QLatin1String name;
    SearchRange SearchSettings::*range;
};

const NamedRange kRanges[] = {
    {"lengths"_l1, &SearchSettings::lengths},   {"diameters"_l1, &SearchSettings::diameters},
    {"widths"_l1, &SearchSettings::widths},     {"heights"_l1, &SearchSettings::heights},
    {"spacings"_l1, &SearchSettings::spacings},
};

double attr(const QXmlStreamReader &r, QLatin1String name, double fallback)
{
    const QStringRef text = r.attributes().value(name);
    return text.isNull() ? fallback : parse<double>(text);
}

} // namespace

void writeSearchXml(QXmlStreamWriter &w, const SearchSettings &s)
{
    startDocument(w, QStringLiteral("OrvaneSearch"));
    for (const NamedRange &n : kRanges) {
        const SearchRange &range = s.*n.range;
        w.writeEmptyElement(QStringLiteral("Range"));
        w.writeAttribute(QStringLiteral("name"), n.name);
        w.writeAttribute(QStringLiteral("from"), format(range.from));
        w.writeAttribute(QStringLiteral("to"), format(range.to));
        w.writeAttribute(QStringLiteral("step"), format(range.step));
    }
    w.writeEmptyElement(QStringLiteral("Section"));
    w.writeAttribute(QStringLiteral("shape"),
                     s.circle ? QStringLiteral("circle") : QStringLiteral("rectangle"));
    w.writeAttribute(QStringLiteral("fixFront"), format(int(s.fixFront)));
    w.writeAttribute(QStringLiteral("fixBack"), format(int(s.fixBack)));
    QStringList bars;
    for (double bar : s.bars)
        bars << format(bar);
    w.writeEmptyElement(QStringLiteral("Bars"));
    w.writeAttribute(QStringLiteral("diameters"), bars.join(QLatin1Char(' ')));
    w.writeEmptyElement(QStringLiteral("Prices"));
    w.writeAttribute(QStringLiteral("concrete"), format(s.concretePrice));
    w.writeAttribute(QStringLiteral("steel"), format(s.steelPrice));
    w.writeAttribute(QStringLiteral("objective"), s.objective == VolumeObjective
                                                      ? QStringLiteral("volume")
                                                      : QStringLiteral("cost"));
    w.writeEmptyElement(QStringLiteral("Anchors"));
    w.writeAttribute(QStringLiteral("size"), format(int(s.sizeAnchors)));
    w.writeAttribute(QStringLiteral("price"), format(s.anchorPrice));
    for (const AnchorStart &a : s.anchorStarts) {
        w.writeEmptyElement(QStringLiteral("AnchorStart"));
        w.writeAttribute(QStringLiteral("tendons"), format(a.tendons));
        w.writeAttribute(QStringLiteral("free"), format(a.free));
        w.writeAttribute(QStringLiteral("bond"), format(a.bond));
    }
    endDocument(w);
}

bool readSearchXml(QXmlStreamReader &r, std::optional<SearchSettings> &settings)
{
    settings.reset();
    if (!enterRoot(r, "OrvaneSearch"_l1))
        return false;
    SearchSettings read;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1) {
            checkVersion(r);
        } else if (name == "Range"_l1) {
            const QStringRef which = r.attributes().value(QLatin1String("name"));
            for (const NamedRange &n : kRanges) {
                if (which != n.name)
                    continue;
                SearchRange &range = read.*n.range;
                range.from = attr(r, "from"_l1, range.from);
                range.to = attr(r, "to"_l1, range.to);
                range.step = attr(r, "step"_l1, range.step);
            }
        } else if (name == "Section"_l1) {
            read.circle = r.attributes().value(QLatin1String("shape")) != "rectangle"_l1;
            read.fixFront = attr(r, "fixFront"_l1, 0) != 0;
            read.fixBack = attr(r, "fixBack"_l1, 0) != 0;
        } else if (name == "Bars"_l1) {
            read.bars.clear();
            const QVector<QStringRef> parts = r.attributes()
                                                  .value(QLatin1String("diameters"))
                                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QStringRef &part : parts) {
                if (read.bars.size() >= 100)
                    break;
                read.bars.push_back(parse<double>(part));
            }
        } else if (name == "Prices"_l1) {
            read.concretePrice = attr(r, "concrete"_l1, read.concretePrice);
            read.steelPrice = attr(r, "steel"_l1, read.steelPrice);
            read.objective = r.attributes().value(QLatin1String("objective")) == "volume"_l1
                                 ? VolumeObjective
                                 : CostObjective;
        } else if (name == "Anchors"_l1) {
            read.sizeAnchors = attr(r, "size"_l1, 1) != 0;
            read.anchorPrice = attr(r, "price"_l1, read.anchorPrice);
        } else if (name == "AnchorStart"_l1) {
            // One per anchor of the project; more than any project holds is
            // no start of its anchors.
            const double tendons = attr(r, "tendons"_l1, 0);
            if (read.anchorStarts.size() < 1000)
                read.anchorStarts.push_back({tendons >= 0 && tendons <= 1000 ? int(tendons) : 0,
                                             attr(r, "free"_l1, 0), attr(r, "bond"_l1, 0)});
        }
    });
    if (r.hasError())
        return false;
    settings = std::move(read);
    return true;
}
