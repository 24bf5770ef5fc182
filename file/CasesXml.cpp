#include "file/CasesXml.h"

#include "file/SlopeXml.h"
#include "file/XmlFields.h"

using namespace xmlfields;

namespace {

const std::vector<Attr<LoadCase>> &caseAttrs()
{
    static const std::vector<Attr<LoadCase>> attrs{
        {"kind"_l1, &LoadCase::kind},     {"source"_l1, &LoadCase::source},
        {"thrust"_l1, &LoadCase::thrust}, {"shape"_l1, &LoadCase::shape},
        {"ratio"_l1, &LoadCase::ratio},   {"factor"_l1, &LoadCase::factor},
        {"alphaW"_l1, &LoadCase::alphaW}, {"resistance"_l1, &LoadCase::resistance},
        {"gammaF"_l1, &LoadCase::gammaF},
    };
    return attrs;
}

void writeCase(QXmlStreamWriter &w, const LoadCase &c)
{
    w.writeStartElement(QStringLiteral("Case"));
    writeAttrs(w, c, caseAttrs());
    w.writeTextElement(QStringLiteral("Name"), format(c.name));
    // Only a case with a block table of its own carries one.
    if (c.blocks)
        writeList(w, QStringLiteral("Blocks"), QStringLiteral("Block"), *c.blocks,
                  slopeBlockLayout());
    w.writeEndElement();
}

void readCase(QXmlStreamReader &r, LoadCase &c)
{
    readAttrs(r, c, caseAttrs(), true);
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "Name"_l1) {
            c.name = r.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (name == "Blocks"_l1) {
            std::vector<SlopeBlock> blocks;
            readList(r, blocks, "Block"_l1, slopeBlockLayout());
            c.blocks = std::move(blocks);
        }
    });
}

} // namespace

void writeCasesXml(QXmlStreamWriter &w, const std::vector<LoadCase> &cases)
{
    startDocument(w, QStringLiteral("OrvaneCases"));
    w.writeStartElement(QStringLiteral("Cases"));
    for (const LoadCase &c : cases)
        writeCase(w, c);
    w.writeEndElement();
    endDocument(w);
}

bool readCasesXml(QXmlStreamReader &r, std::vector<LoadCase> &cases)
{
    cases.clear();
    if (!enterRoot(r, "OrvaneCases"_l1))
        return false;
    std::vector<LoadCase> read;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1) {
            checkVersion(r);
        } else if (name == "Cases"_l1) {
            forEachChild(r, [&] {
                if (r.name() != "Case"_l1)
                    return;
                if (int(read.size()) >= kMaxLoadCases) {
                    r.raiseError(QStringLiteral("too many cases"));
                    return;
                }
                LoadCase c;
                readCase(r, c);
                read.push_back(std::move(c));
            });
        }
    });
    if (r.hasError())
        return false;
    cases = std::move(read);
    return true;
}
