#include "model/DataCenter.h"

DataCenter::DataCenter()
{
    outInfos << QStringLiteral(">>欢迎使用澄砾抗滑桩软件");
}

DataCenter::DataCenter(const DataCenter &other)
    : QObject(nullptr)
{
    *this = other;
}

DataCenter &DataCenter::operator=(const DataCenter &other)
{
    if (this == &other)
        return *this;
    status = other.status;
    blc = other.blc;
    blcfull = other.blcfull;
    x0 = other.x0;
    y0 = other.y0;
    baseData = other.baseData;
    soilDatas = other.soilDatas;
    pileData = other.pileData;
    pileBackData = other.pileBackData;
    linkBeamData = other.linkBeamData;
    addForces = other.addForces;
    anchors = other.anchors;
    nodeDatas = other.nodeDatas;
    beamDatas = other.beamDatas;
    constraints = other.constraints;
    resultDatas = other.resultDatas;
    maxAndMin = other.maxAndMin;
    outInfos = other.outInfos;
    return *this;
}

void DataCenter::appendOutInfo(const QString &line)
{
    outInfos << line;
    emit sendOutInfo(line);
}
