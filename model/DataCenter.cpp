#include "model/DataCenter.h"

#include "model/Derive.h"

DataCenter::DataCenter()
{
    outInfos << QStringLiteral(">>欢迎使用澄砾抗滑桩软件");
}

DataCenter::DataCenter(const DataCenter &other) : QObject(nullptr)
{
    *this = other;
}

DataCenter &DataCenter::operator=(const DataCenter &other)
{
    if (this == &other)
        return *this;
    static_cast<Project &>(*this) = other;
    static_cast<AnalysisModel &>(*this) = other;
    outInfos = other.outInfos;
    outSeverities = other.outSeverities;
    return *this;
}

void DataCenter::updateDerivedValues()
{
    static_cast<Project &>(*this) = derive(*this);
}

void DataCenter::appendOutInfo(const QString &line, Severity severity)
{
    outInfos << line;
    outSeverities.resize(std::size_t(outInfos.size() - 1), Severity::Information);
    outSeverities.push_back(severity);
    emit sendOutInfo(line, severity);
}

Severity DataCenter::severityOf(int index) const
{
    return index >= 0 && std::size_t(index) < outSeverities.size()
               ? outSeverities[std::size_t(index)]
               : Severity::Information;
}

void DataCenter::setDefaultProject()
{
    // Start from the record defaults so that the default project is the same
    // whatever the model held before.
    baseData = BaseData();
    soilDatas.clear();
    pileData = PileData();
    linkBeamData = LinkBeamData();
    addForces.clear();
    anchors.clear();
    designData = DesignData();
    slopeSection.reset();
    keptEntries.clear();

    BaseData &base = baseData;
    base.ProjectName = QStringLiteral("某工程抗滑桩项目");
    base.PileForm = SingleRow;
    base.SlideDepth_h = 8;
    base.CutDepth_h = 4;
    base.Position_space = 3.5;
    base.Position_row = 4;

    SoilData upper;
    upper.id = 1;
    upper.Name = QStringLiteral("岩土层1");
    upper.Position_thickness = 12;
    upper.Resistance_m = 7500;
    soilDatas.push_back(upper);

    SoilData lower;
    lower.id = 2;
    lower.Name = QStringLiteral("岩土层2");
    lower.Position_thickness = 6;
    lower.Coefficient_r = 20;
    lower.Coefficient_c = 20;
    lower.Coefficient_fi = 25;
    lower.Resistance_m = 17500;
    soilDatas.push_back(lower);

    pileData.id = 0;
    pileData.Top_elevation = 0;
    pileData.Shape_shp = Circle;
    pileData.Size_diameter = 1.2;
    pileData.Proprety_grade = 35;
    pileData.Shape_space = 3.5;
    pileData.Size_length = 16;
    pileData.Proprety_support = Hinged;
    pileBackData = pileData;
    pileBackData.id = 1;

    linkBeamData.id = 3;
    linkBeamData.Size_height = 0.8;
    linkBeamData.Size_width = 1.4;
    linkBeamData.Size_length = 4;
    linkBeamData.Proprety_grade = 35;

    AddForce &active = base.ActiveForce;
    active.id = 0;
    active.Proprety_type = Distributed;
    active.PntLoad_F = -480;
    active.Proprety_dirction = Horizontal;
    active.Proprety_object = FrontPile;
    active.DistSize_shape = RectangleDist;
    active.Position_distance = 0;

    AddForce &passive = base.PassiveForce;
    passive.id = 1;
    passive.Proprety_type = Distributed;
    passive.PntLoad_F = 0;
    passive.Proprety_dirction = Horizontal;
    passive.DistSize_shape = RectangleDist;

    // The element length and the supports the records held before.
    dl = 0.5;
    frontSupport = -1;
    backSupport = -1;

    anchors.resize(1);
    for (size_t i = 0; i < anchors.size(); ++i)
        anchors[i].Position_distance = double(i);

    updateDerivedValues();
}

// The pile pointers refer into dc and must not outlive it; the node numbers are copies and do not
// follow later changes.
std::array<PileBottom, 2> pileBottoms(const DataCenter &dc)
{
    return {{{&dc.pileData, dc.frontSupport}, {&dc.pileBackData, dc.backSupport}}};
}
