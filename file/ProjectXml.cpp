#include "file/ProjectXml.h"

#include "file/XmlFields.h"
#include "model/AnalysedProject.h"
#include "model/ViewState.h"

using namespace xmlfields;

namespace {

// One table serves ActiveForce, PassiveForce and the entries of AddForces; only the element name
// given by the caller tells them apart, so a change here alters all three.
const Layout<AddForce> &forceLayout()
{
    // Built on the first call and shared by later ones, as are the other tables below. The quoted
    // names are the file format: Proprety and dirction must stay spelled this way, or values in
    // existing files would no longer match.
    static const Layout<AddForce> layout{
        {{"id"_l1, &AddForce::id}},
        {},
        {
            {"Proprety"_l1,
             {{"type"_l1, &AddForce::Proprety_type},
              {"dirction"_l1, &AddForce::Proprety_dirction},
              {"object"_l1, &AddForce::Proprety_object}}},
            {"PntLoad"_l1, {{"F"_l1, &AddForce::PntLoad_F}, {"Fg"_l1, &AddForce::PntLoad_Fg}}},
            {"MomLoad"_l1, {{"M"_l1, &AddForce::MomLoad_M}, {"Mg"_l1, &AddForce::MomLoad_Mg}}},
            {"DistLoad"_l1,
             {{"q1"_l1, &AddForce::DistLoad_q1},
              {"q2"_l1, &AddForce::DistLoad_q2},
              {"q1g"_l1, &AddForce::DistLoad_q1g},
              {"q2g"_l1, &AddForce::DistLoad_q2g}}},
            {"DistSize"_l1,
             {{"length"_l1, &AddForce::DistSize_length},
              {"shape"_l1, &AddForce::DistSize_shape},
              {"ratio"_l1, &AddForce::DistSize_ratio}}},
            {"Position"_l1,
             {{"distance"_l1, &AddForce::Position_distance},
              {"x1g"_l1, &AddForce::Position_x1g},
              {"y1g"_l1, &AddForce::Position_y1g},
              {"x2g"_l1, &AddForce::Position_x2g},
              {"y2g"_l1, &AddForce::Position_y2g}}},
        },
    };
    return layout;
}

// The base data and a pile as the file keeps them: each with what the
// analysis model holds beside it (the element length with the settings, the
// support node with the pile's properties).
struct BaseEntry : BaseData {
    // The value belongs to DataCenter::dl; baseEntry replaces this default with it.
    double Setting_dl = 1.0;
};
struct PileEntry : PileData {
    // -1 stands for no support node, the one number outside the node list that resultsFit accepts.
    int Proprety_sptindex = -1;
};

BaseEntry baseEntry(const AnalysedProject &analysed)
{
    BaseEntry entry;
    static_cast<BaseData &>(entry) = analysed.project.baseData;
    entry.Setting_dl = analysed.model.dl;
    return entry;
}

// The support node is a parameter of its own because DataCenter keeps it outside PileData, as
// frontSupport for one pile and backSupport for the other.
PileEntry pileEntry(const PileData &pile, int support)
{
    PileEntry entry;
    static_cast<PileData &>(entry) = pile;
    entry.Proprety_sptindex = support;
    return entry;
}

// The base data without its two base loads, which are elements of their own.
const Layout<BaseEntry> &baseLayout()
{
    // Pointers to BaseData members fit here because a pointer to a base class member converts to
    // one of the derived class. This relies on BaseEntry inheriting from BaseData; holding it as a
    // member would break the table.
    static const Layout<BaseEntry> layout{
        {},
        {{"ProjectName"_l1, &BaseData::ProjectName}, {"PileForm"_l1, &BaseData::PileForm}},
        {
            {"SlideDepth"_l1,
             {{"h"_l1, &BaseData::SlideDepth_h}, {"yg"_l1, &BaseData::SlideDepth_yg}}},
            {"CutDepth"_l1, {{"h"_l1, &BaseData::CutDepth_h}, {"yg"_l1, &BaseData::CutDepth_yg}}},
            {"Position"_l1,
             {{"space"_l1, &BaseData::Position_space}, {"row"_l1, &BaseData::Position_row}}},
            {"Setting"_l1,
             {{"interact"_l1, &BaseData::Setting_interact},
              {"dl"_l1, &BaseEntry::Setting_dl},
              {"reduceE"_l1, &BaseData::Setting_reduceE}}},
        },
    };
    return layout;
}

// Describes a single SoilData element. The name of the surrounding SoilDatas list stands in
// writeProjectXml and readProjectXml and has to be the same in both.
const Layout<SoilData> &soilLayout()
{
    static const Layout<SoilData> layout{
        {{"id"_l1, &SoilData::id}},
        {{"Name"_l1, &SoilData::Name}},
        {
            {"Coefficient"_l1,
             {{"r"_l1, &SoilData::Coefficient_r},
              {"c"_l1, &SoilData::Coefficient_c},
              {"fi"_l1, &SoilData::Coefficient_fi},
              {"Es"_l1, &SoilData::Coefficient_Es}}},
            {"Position"_l1,
             {{"thickness"_l1, &SoilData::Position_thickness},
              {"bottomY"_l1, &SoilData::Position_bottomY}}},
            {"Resistance"_l1,
             {{"type"_l1, &SoilData::Resistance_type},
              {"m"_l1, &SoilData::Resistance_m},
              {"k"_l1, &SoilData::Resistance_k}}},
        },
    };
    return layout;
}

// Shared by PileData and PileBackData. The support attribute is a field of the pile itself, while
// sptindex is the node number that pileEntry adds from DataCenter; they are separate values, and
// only sptindex is checked by resultsFit.
const Layout<PileEntry> &pileLayout()
{
    static const Layout<PileEntry> layout{
        {{"id"_l1, &PileData::id}},
        {},
        {
            {"Shape"_l1,
             {{"shp"_l1, &PileData::Shape_shp},
              {"space"_l1, &PileData::Shape_space},
              {"b0"_l1, &PileData::Shape_b0}}},
            {"Size"_l1,
             {{"length"_l1, &PileData::Size_length},
              {"diameter"_l1, &PileData::Size_diameter},
              {"height"_l1, &PileData::Size_height},
              {"width"_l1, &PileData::Size_width},
              {"area"_l1, &PileData::Size_area}}},
            {"Top"_l1,
             {{"elevation"_l1, &PileData::Top_elevation},
              {"xg"_l1, &PileData::Top_xg},
              {"yg"_l1, &PileData::Top_yg}}},
            {"Bottom"_l1, {{"xg"_l1, &PileData::Bottom_xg}, {"yg"_l1, &PileData::Bottom_yg}}},
            {"Proprety"_l1,
             {{"I"_l1, &PileData::Proprety_I},
              {"grade"_l1, &PileData::Proprety_grade},
              {"E"_l1, &PileData::Proprety_E},
              {"support"_l1, &PileData::Proprety_support},
              {"sptindex"_l1, &PileEntry::Proprety_sptindex}}},
        },
    };
    return layout;
}

// The model holds one link beam, so this table is used with writeRecord and readRecord directly,
// without a list element around it.
const Layout<LinkBeamData> &linkBeamLayout()
{
    static const Layout<LinkBeamData> layout{
        {{"id"_l1, &LinkBeamData::id}},
        {},
        {
            {"Size"_l1,
             {{"length"_l1, &LinkBeamData::Size_length},
              {"height"_l1, &LinkBeamData::Size_height},
              {"width"_l1, &LinkBeamData::Size_width},
              {"area"_l1, &LinkBeamData::Size_area}}},
            {"Left"_l1, {{"xg"_l1, &LinkBeamData::Left_xg}, {"yg"_l1, &LinkBeamData::Left_yg}}},
            {"Right"_l1, {{"xg"_l1, &LinkBeamData::Right_xg}, {"yg"_l1, &LinkBeamData::Right_yg}}},
            {"Proprety"_l1,
             {{"I"_l1, &LinkBeamData::Proprety_I},
              {"grade"_l1, &LinkBeamData::Proprety_grade},
              {"E"_l1, &LinkBeamData::Proprety_E}}},
        },
    };
    return layout;
}

// The Result group travels with the anchor in data.xml, so forceH is saved and read with the
// project records and not with the lists of result.xml.
const Layout<Anchor> &anchorLayout()
{
    static const Layout<Anchor> layout{
        {{"id"_l1, &Anchor::id}},
        {},
        {
            {"Type"_l1, {{"anchor"_l1, &Anchor::Type_anchor}, {"soil"_l1, &Anchor::Type_soil}}},
            {"Cable"_l1, {{"num"_l1, &Anchor::Cable_num}, {"diam"_l1, &Anchor::Cable_diam}}},
            {"Rod"_l1, {{"num"_l1, &Anchor::Rod_num}, {"diam"_l1, &Anchor::Rod_diam}}},
            {"Bar"_l1, {{"A"_l1, &Anchor::Bar_A}, {"Es"_l1, &Anchor::Bar_Es}}},
            {"Cement"_l1,
             {{"Em"_l1, &Anchor::Cement_Em},
              {"Dc"_l1, &Anchor::Cement_Dc},
              {"Ac"_l1, &Anchor::Cement_Ac},
              {"Ec"_l1, &Anchor::Cement_Ec}}},
            {"Size"_l1,
             {{"lf"_l1, &Anchor::Size_lf},
              {"la"_l1, &Anchor::Size_la},
              {"angle"_l1, &Anchor::Size_angle}}},
            {"Proprety"_l1,
             {{"preforce"_l1, &Anchor::Proprety_preforce},
              {"object"_l1, &Anchor::Proprety_object},
              {"k"_l1, &Anchor::Proprety_k}}},
            {"Position"_l1,
             {{"distance"_l1, &Anchor::Position_distance},
              {"x1g"_l1, &Anchor::Position_x1g},
              {"y1g"_l1, &Anchor::Position_y1g},
              {"x2g"_l1, &Anchor::Position_x2g},
              {"y2g"_l1, &Anchor::Position_y2g},
              {"x3g"_l1, &Anchor::Position_x3g},
              {"y3g"_l1, &Anchor::Position_y3g}}},
            {"Result"_l1, {{"forceH"_l1, &Anchor::Result_forceH}}},
        },
    };
    return layout;
}

const std::vector<Attr<ViewState>> &displayAttrs()
{
    static const std::vector<Attr<ViewState>> attrs{
        {"status"_l1, &ViewState::status},
        {"blc"_l1, &ViewState::pixelsPerMetre},
        {"blcfull"_l1, &ViewState::fittedPixelsPerMetre},
        {"x0"_l1, &ViewState::x0},
        {"y0"_l1, &ViewState::y0},
    };
    return attrs;
}

// The id is stored like any other value, but beams, results and supports refer to a node by its
// position in the list, counted from 0. Writing the nodes in another order would therefore break
// those references.
const Layout<Node> &nodeLayout()
{
    static const Layout<Node> layout{
        {{"id"_l1, &Node::id}},
        {},
        {
            {"Proprety"_l1,
             {{"Xg"_l1, &Node::Xg},
              {"Yg"_l1, &Node::Yg},
              {"b0"_l1, &Node::b0},
              {"upH"_l1, &Node::upH},
              {"downH"_l1, &Node::downH}}},
            {"Action"_l1,
             {{"Kr"_l1, &Node::Kr},
              {"Kl"_l1, &Node::Kl},
              {"FX"_l1, &Node::FX},
              {"FY"_l1, &Node::FY},
              {"FM"_l1, &Node::FM},
              {"Origin"_l1, &Node::Origin}}},
            {"Result"_l1, {{"Dx"_l1, &Node::Dx}, {"RorL"_l1, &Node::RorL}}},
        },
    };
    return layout;
}

// The numbers i and j are positions in nodeDatas. They are plain integers from the file, so they
// must pass resultsFit before they are used as indexes.
const Layout<BeamInfo> &beamLayout()
{
    static const Layout<BeamInfo> layout{
        {{"i"_l1, &BeamInfo::i}, {"j"_l1, &BeamInfo::j}, {"ob"_l1, &BeamInfo::ob}},
        {},
        {
            {"Proprety"_l1,
             {{"E"_l1, &BeamInfo::E},
              {"A"_l1, &BeamInfo::A},
              {"I"_l1, &BeamInfo::I},
              {"L"_l1, &BeamInfo::L},
              {"c"_l1, &BeamInfo::c},
              {"s"_l1, &BeamInfo::s}}},
            {"Action"_l1,
             {{"Ni"_l1, &BeamInfo::Ni},
              {"Qi"_l1, &BeamInfo::Qi},
              {"Mi"_l1, &BeamInfo::Mi},
              {"Nj"_l1, &BeamInfo::Nj},
              {"Qj"_l1, &BeamInfo::Qj},
              {"Mj"_l1, &BeamInfo::Mj},
              {"Origin"_l1, &BeamInfo::Origin},
              {"Dl"_l1, &BeamInfo::Dl},
              {"bEs"_l1, &BeamInfo::bEs}}},
        },
    };
    return layout;
}

// Has its own i and j beside those of the beam, and resultsFit checks both pairs. There must be as
// many Result elements as Beam elements.
const Layout<ResultInfo> &resultLayout()
{
    static const Layout<ResultInfo> layout{
        {{"i"_l1, &ResultInfo::i}, {"j"_l1, &ResultInfo::j}, {"ob"_l1, &ResultInfo::ob}},
        {},
        {
            {"Displace"_l1,
             {{"Xi"_l1, &ResultInfo::Xi},
              {"Yi"_l1, &ResultInfo::Yi},
              {"Ai"_l1, &ResultInfo::Ai},
              {"Xj"_l1, &ResultInfo::Xj},
              {"Yj"_l1, &ResultInfo::Yj},
              {"Aj"_l1, &ResultInfo::Aj}}},
            {"Effect"_l1,
             {{"Ni"_l1, &ResultInfo::Ni},
              {"Qi"_l1, &ResultInfo::Qi},
              {"Mi"_l1, &ResultInfo::Mi},
              {"Nj"_l1, &ResultInfo::Nj},
              {"Qj"_l1, &ResultInfo::Qj},
              {"Mj"_l1, &ResultInfo::Mj}}},
            {"React"_l1,
             {{"SPi"_l1, &ResultInfo::SPi},
              {"SPj"_l1, &ResultInfo::SPj},
              {"BPi"_l1, &ResultInfo::BPi},
              {"BPj"_l1, &ResultInfo::BPj}}},
        },
    };
    return layout;
}

// The same four attributes are used for each of the elements named in kRanges.
const std::vector<Attr<ResultRange>> &rangeAttrs()
{
    static const std::vector<Attr<ResultRange>> attrs{
        {"D"_l1, &ResultRange::D},
        {"M"_l1, &ResultRange::M},
        {"Q"_l1, &ResultRange::Q},
        {"R"_l1, &ResultRange::R},
    };
    return attrs;
}

// The four ranges of the max/min table in their written order.
struct RangeSlot {
    QLatin1String element;
    // A pointer to member rather than to an object, so one constant slot works on whichever table
    // is passed in, the const one of the writer and the one being filled by the reader.
    ResultRange MaxAndMin::*range;
};

// Reader and writer both loop over this array, so a range added here is saved and loaded without
// further changes.
constexpr RangeSlot kRanges[] = {
    {"Max1"_l1, &MaxAndMin::Max1},
    {"Max2"_l1, &MaxAndMin::Max2},
    {"Min1"_l1, &MaxAndMin::Min1},
    {"Min2"_l1, &MaxAndMin::Min2},
};

// Finds the range by element name. For a Min1 child the loop passes Max1 and Max2, matches the
// third slot and fills table.Min1; a child with another name leaves the table as it was.
void readMaxAndMin(QXmlStreamReader &r, MaxAndMin &table)
{
    forEachChild(r, [&] {
        for (const RangeSlot &slot : kRanges) {
            if (r.name() == slot.element) {
                readAttrs(r, table.*slot.range, rangeAttrs());
                // Leaves only the lambda and so ends the search for this child; the remaining
                // children are still visited.
                return;
            }
        }
    });
}

void writeMaxAndMin(QXmlStreamWriter &w, const MaxAndMin &table)
{
    w.writeStartElement(QStringLiteral("MaxAndMinDatas"));
    for (const RangeSlot &slot : kRanges) {
        // The stream writer takes attributes only directly after an element has been opened, so
        // nothing may be written between this call and writeAttrs.
        w.writeEmptyElement(slot.element);
        writeAttrs(w, table.*slot.range, rangeAttrs());
    }
    w.writeEndElement();
}

// Both references are updated, so the caller passes the pile together with its own support:
// pileData with frontSupport, pileBackData with backSupport.
void readPile(QXmlStreamReader &r, PileData &pile, int &support)
{
    // Starting from the current values means that a field left alone by readRecord keeps its old
    // value instead of the default of an empty entry.
    PileEntry entry = pileEntry(pile, support);
    readRecord(r, entry, pileLayout());
    // Copies only the PileData part back; the index is not part of it and needs the line after.
    pile = entry;
    support = entry.Proprety_sptindex;
}

// With a count of 5 the indexes 0 to 4 pass and 5 and -1 fail; with a count of 0 none passes.
bool validIndex(int index, size_t count)
{
    return index >= 0 && size_t(index) < count;
}

} // namespace

void writeProjectXml(QXmlStreamWriter &w, const AnalysedProject &analysed, const ViewState &view)
{
    startDocument(w, QStringLiteral("OrvaneData"));
    w.writeEmptyElement(QStringLiteral("Display"));
    writeAttrs(w, view, displayAttrs());
    writeRecord(w, QStringLiteral("BaseData"), baseEntry(analysed), baseLayout());
    writeRecord(w, QStringLiteral("ActiveForce"), analysed.project.baseData.ActiveForce,
                forceLayout());
    writeRecord(w, QStringLiteral("PassiveForce"), analysed.project.baseData.PassiveForce,
                forceLayout());
    writeList(w, QStringLiteral("SoilDatas"), QStringLiteral("SoilData"),
              analysed.project.soilDatas, soilLayout());
    writeRecord(w, QStringLiteral("PileData"),
                pileEntry(analysed.project.pileData, analysed.model.frontSupport), pileLayout());
    writeRecord(w, QStringLiteral("PileBackData"),
                pileEntry(analysed.project.pileBackData, analysed.model.backSupport), pileLayout());
    writeRecord(w, QStringLiteral("LinkBeamData"), analysed.project.linkBeamData, linkBeamLayout());
    writeList(w, QStringLiteral("AddForces"), QStringLiteral("AddForce"),
              analysed.project.addForces, forceLayout());
    writeList(w, QStringLiteral("Anchors"), QStringLiteral("Anchor"), analysed.project.anchors,
              anchorLayout());
    endDocument(w);
}

bool readProjectXml(QXmlStreamReader &r, Project &project, AnalysisModel &model, ViewState &view)
{
    if (!enterRoot(r, "OrvaneData"_l1))
        return false;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1)
            checkVersion(r);
        else if (name == "Display"_l1)
            readAttrs(r, view, displayAttrs());
        else if (name == "BaseData"_l1) {
            BaseEntry entry = baseEntry({project, model});
            readRecord(r, entry, baseLayout());
            project.baseData = entry;
            model.dl = entry.Setting_dl;
        } else if (name == "ActiveForce"_l1)
            readRecord(r, project.baseData.ActiveForce, forceLayout());
        else if (name == "PassiveForce"_l1)
            readRecord(r, project.baseData.PassiveForce, forceLayout());
        else if (name == "SoilDatas"_l1)
            readList(r, project.soilDatas, "SoilData"_l1, soilLayout());
        else if (name == "PileData"_l1)
            readPile(r, project.pileData, model.frontSupport);
        else if (name == "PileBackData"_l1)
            readPile(r, project.pileBackData, model.backSupport);
        else if (name == "LinkBeamData"_l1)
            readRecord(r, project.linkBeamData, linkBeamLayout());
        else if (name == "AddForces"_l1)
            readList(r, project.addForces, "AddForce"_l1, forceLayout());
        else if (name == "Anchors"_l1) {
            readList(r, project.anchors, "Anchor"_l1, anchorLayout());
            // Their design values are in design.xml; without it, those of
            // their ground.
            for (Anchor &a : project.anchors)
                a.Design_frbk = defaultBondStrength(a.Type_soil);
        }
    });
    return !r.hasError();
}

void writeResultXml(QXmlStreamWriter &w, const AnalysisModel &model)
{
    startDocument(w, QStringLiteral("ResultData"));
    writeList(w, QStringLiteral("NodeDatas"), QStringLiteral("Node"), model.nodeDatas,
              nodeLayout());
    writeList(w, QStringLiteral("BeamDatas"), QStringLiteral("Beam"), model.beamDatas,
              beamLayout());
    writeList(w, QStringLiteral("ResultDatas"), QStringLiteral("Result"), model.resultDatas,
              resultLayout());
    writeMaxAndMin(w, model.maxAndMin);
    endDocument(w);
}

bool readResultXml(QXmlStreamReader &r, AnalysisModel &model)
{
    if (!enterRoot(r, "ResultData"_l1))
        return false;
    forEachChild(r, [&] {
        const QStringRef name = r.name();
        if (name == "FileVer"_l1)
            checkVersion(r);
        else if (name == "NodeDatas"_l1)
            readList(r, model.nodeDatas, "Node"_l1, nodeLayout());
        else if (name == "BeamDatas"_l1)
            readList(r, model.beamDatas, "Beam"_l1, beamLayout());
        else if (name == "ResultDatas"_l1)
            readList(r, model.resultDatas, "Result"_l1, resultLayout());
        else if (name == "MaxAndMinDatas"_l1)
            readMaxAndMin(r, model.maxAndMin);
    });
    return !r.hasError();
}

bool resultsFit(const AnalysisModel &model)
{
    const size_t nodes = model.nodeDatas.size();
    if (model.resultDatas.size() != model.beamDatas.size())
        return false;
    for (const BeamInfo &beam : model.beamDatas) {
        if (!validIndex(beam.i, nodes) || !validIndex(beam.j, nodes))
            return false;
    }
    for (const ResultInfo &result : model.resultDatas) {
        if (!validIndex(result.i, nodes) || !validIndex(result.j, nodes))
            return false;
    }
    for (const int support : {model.frontSupport, model.backSupport}) {
        if (support != -1 && !validIndex(support, nodes))
            return false;
    }
    return true;
}
