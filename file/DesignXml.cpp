#include "file/DesignXml.h"

#include "file/XmlFields.h"
#include "model/DesignRecords.h"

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

} // namespace

void writeDesignXml(QXmlStreamWriter &w, const DesignData &design)
{
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DesignData"));
    writeVersion(w);
    writeRecord(w, QStringLiteral("Parameters"), design, designLayout());
    writeList(w, QStringLiteral("LayerDesigns"), QStringLiteral("LayerDesign"), design.layers,
              layerLayout());
    w.writeEndElement();
    w.writeEndDocument();
}

bool readDesignXml(QXmlStreamReader &r, DesignData &design)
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
    });
    return !r.hasError();
}
