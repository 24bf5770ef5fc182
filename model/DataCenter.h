#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "model/Project.h"

// The holder a document owns: the project input with its derived values, the
// analysis model, the display state and the document's output lines.
class DataCenter : public QObject, public Project, public AnalysisModel, public ViewState {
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

    QStringList outInfos;

signals:
    void sendOutInfo(QString outString);
};
