#include "file/SlopeXml.h"

#include "file/XmlFields.h"

using namespace xmlfields;

const Layout<SlopeBlock> &slopeBlockLayout()
{
    static const Layout<SlopeBlock> layout{
        {{"W"_l1, &SlopeBlock::W},
         {"beta"_l1, &SlopeBlock::beta},
         {"l"_l1, &SlopeBlock::length},
         {"c"_l1, &SlopeBlock::c},
         {"fi"_l1, &SlopeBlock::phi},
         {"U"_l1, &SlopeBlock::U}},
        {},
        {},
        true,
    };
    return layout;
}

namespace {

const std::vector<Attr<SlopeSection>> &settingAttrs()
{
    static const std::vector<Attr<SlopeSection>> attrs{
        {"factor"_l1, &SlopeSection::factor},
        {"pile"_l1, &SlopeSection::pileBlock},
        {"negative"_l1, &SlopeSection::negative},
    };
    return attrs;
}

} // namespace

void writeSlopeXml(QXmlStreamWriter &w, const SlopeSection &section)
{
    startDocument(w, QStringLiteral("OrvaneSlope"));
    w.writeEmptyElement(QStringLiteral("Setting"));
    writeAttrs(w, section, settingAttrs());
    writeList(w, QStringLiteral("Blocks"), QStringLiteral("Block"), section.blocks,
              slopeBlockLayout());
    endDocument(w);
}

bool readSlopeXml(QXmlStreamReader &r, std::optional<SlopeSection> &section)
{
    section.reset();
    if (!enterRoot(r, "OrvaneSlope"_l1))
        return false;
    SlopeSection read;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1)
            checkVersion(r);
        else if (name == "Setting"_l1)
            readAttrs(r, read, settingAttrs(), true);
        else if (name == "Blocks"_l1)
            readList(r, read.blocks, "Block"_l1, slopeBlockLayout());
    });
    if (r.hasError())
        return false;
    section = std::move(read);
    return true;
}
