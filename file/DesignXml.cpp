#include "file/DesignXml.h"

#include "file/XmlFields.h"
#include "model/DesignRecords.h"
#include "model/ProjectRecords.h"

using namespace xmlfields;

namespace {

const Layout<DesignData> &designLayout()
{
    static const Layout<DesignData> layout{
        {},
        {},
        {
            {"Factor"_l1,
             {{"gamma0"_l1, &DesignData::Factor_gamma0},
              {"gammaF"_l1, &DesignData::Factor_gammaF}}},
            {"Bar"_l1,
             {{"grade"_l1, &DesignData::Bar_grade}, {"diameter"_l1, &DesignData::Bar_diameter}}},
            {"Stirrup"_l1,
             {{"grade"_l1, &DesignData::Stirrup_grade},
              {"diameter"_l1, &DesignData::Stirrup_diameter},
              {"legs"_l1, &DesignData::Stirrup_legs},
              {"minSpacing"_l1, &DesignData::Stirrup_minSpacing}}},
            {"Cover"_l1, {{"as"_l1, &DesignData::Cover_as}}},
            {"Limit"_l1,
             {{"slide"_l1, &DesignData::Limit_slide}, {"head"_l1, &DesignData::Limit_head}}},
            {"Embed"_l1, {{"ratio"_l1, &DesignData::Embed_ratio}}},
            {"Anchor"_l1,
             {{"grade"_l1, &DesignData::Anchor_grade},
              {"service"_l1, &DesignData::Anchor_service},
              {"Kb"_l1, &DesignData::Anchor_Kb},
              {"K"_l1, &DesignData::Anchor_K},
              {"fpy"_l1, &DesignData::Anchor_fpy},
              {"barGrade"_l1, &DesignData::Anchor_barGrade}}},
            {"Crack"_l1,
             {{"psiQ"_l1, &DesignData::Crack_psiQ}, {"limit"_l1, &DesignData::Crack_limit}}},
            {"Cut"_l1,
             {{"enabled"_l1, &DesignData::Cut_enabled}, {"zones"_l1, &DesignData::Cut_zones}}},
        },
        true,
    };
    return layout;
}

const Layout<LayerDesign> &layerLayout()
{
    static const Layout<LayerDesign> layout{
        {},
        {},
        {
            {"Rule"_l1, {{"type"_l1, &LayerDesign::Rule_type}}},
            {"Rock"_l1,
             {{"KH"_l1, &LayerDesign::Rock_KH},
              {"eta"_l1, &LayerDesign::Rock_eta},
              {"R"_l1, &LayerDesign::Rock_R}}},
            {"Given"_l1, {{"value"_l1, &LayerDesign::Given_value}}},
        },
        true,
    };
    return layout;
}

// The design values of one anchor, matched to the anchors of data.xml by
// position.
const Layout<Anchor> &anchorDesignLayout()
{
    static const Layout<Anchor> layout{
        {},
        {},
        {
            {"Bond"_l1, {{"frbk"_l1, &Anchor::Design_frbk}}},
            {"Grout"_l1, {{"grade"_l1, &Anchor::Design_grout}}},
        },
        true,
    };
    return layout;
}

bool defaultAnchorDesigns(const std::vector<Anchor> &anchors)
{
    for (const Anchor &a : anchors) {
        if (!a.hasDefaultDesign())
            return false;
    }
    return true;
}

// Fills the anchors in order; records beyond the project's anchors are
// skipped, anchors beyond the records keep the values of their ground.
void readAnchorDesigns(QXmlStreamReader &r, std::vector<Anchor> &anchors)
{
    std::size_t next = 0;
    forEachChild(r, [&] {
        if (r.name() != "AnchorDesign"_l1)
            return;
        if (next < anchors.size())
            readRecord(r, anchors[next], anchorDesignLayout());
        ++next;
    });
}

} // namespace

bool needsDesignXml(const DesignData &design, const std::vector<Anchor> &anchors)
{
    return !design.isDefault() || !defaultAnchorDesigns(anchors);
}

void writeDesignXml(QXmlStreamWriter &w, const DesignData &design,
                    const std::vector<Anchor> &anchors)
{
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DesignData"));
    writeVersion(w);
    writeRecord(w, QStringLiteral("Parameters"), design, designLayout());
    writeList(w, QStringLiteral("LayerDesigns"), QStringLiteral("LayerDesign"), design.layers,
              layerLayout());
    if (!defaultAnchorDesigns(anchors))
        writeList(w, QStringLiteral("AnchorDesigns"), QStringLiteral("AnchorDesign"), anchors,
                  anchorDesignLayout());
    w.writeEndElement();
    w.writeEndDocument();
}

bool readDesignXml(QXmlStreamReader &r, DesignData &design, std::vector<Anchor> &anchors)
{
    if (!enterRoot(r, "DesignData"_l1))
        return false;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1)
            checkVersion(r);
        else if (name == "Parameters"_l1)
            readRecord(r, design, designLayout());
        else if (name == "LayerDesigns"_l1)
            readList(r, design.layers, "LayerDesign"_l1, layerLayout());
        else if (name == "AnchorDesigns"_l1)
            readAnchorDesigns(r, anchors);
    });
    return !r.hasError();
}
