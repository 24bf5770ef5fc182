#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/ProjectRecords.h"

// The project model of one document: input records, derived values, the
// analysis model, the display state and the document's output lines.
class DataCenter : public QObject {
    Q_OBJECT
public:
    DataCenter();

    // Copies carry the records, the analysis model and the output lines but no
    // signal connections.
    DataCenter(const DataCenter &other);
    DataCenter &operator=(const DataCenter &other);

    void setDefaultProject();
    void appendOutInfo(const QString &line);

    // Derived-value updates of the project records.
    void updatePile(PileData &pile, double x);
    void updatePiles();
    void updateLinkBeam();
    void updateBaseForces();
    void distributeForce(AddForce &force);
    void updateForcePosition(AddForce &force);
    void updateAddForces();
    void updateSoils();
    void updateAnchors();

    // Runs one analysis of the current records (defined by the engine).
    bool calculate();

    // Display state.
    int status = StatusInput;
    double blc = 0;
    double blcfull = 0;
    int x0 = 0;
    int y0 = 0;

    BaseData baseData;
    std::vector<SoilData> soilDatas;
    PileData pileData;
    PileData pileBackData;
    LinkBeamData linkBeamData;
    std::vector<AddForce> addForces;
    std::vector<Anchor> anchors;

    std::vector<Node> nodeDatas;
    std::vector<BeamInfo> beamDatas;
    Constraints constraints;
    std::vector<ResultInfo> resultDatas;
    MaxAndMin maxAndMin;

    QStringList outInfos;

signals:
    void sendOutInfo(QString outString);
};
