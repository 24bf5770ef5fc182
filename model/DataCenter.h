#pragma once

#include <QObject>
#include <array>
#include <QString>
#include <QStringList>

#include "model/LogEntry.h"
#include "model/Project.h"

// The holder a document owns: the project input with its derived values, the
// analysis model and the document's output lines. What the document shows
// and from where (ViewState) is the document's own.
class DataCenter : public QObject, public Project, public AnalysisModel {
    Q_OBJECT
public:
    DataCenter();

    // Copies carry the records, the analysis model and the output lines but no
    // signal connections.
    DataCenter(const DataCenter &other);
    DataCenter &operator=(const DataCenter &other);

    void setDefaultProject();
    // Appends an output line with its weight (outSeverities keeps one per
    // line of outInfos) and sends it to whoever shows the output.
    void appendOutInfo(const QString &line, Severity severity = Severity::Information);
    void appendEntry(const LogEntry &entry) { appendOutInfo(entry.line(), entry.severity); }
    // The weight of output line `index`.
    Severity severityOf(int index) const;

    // The project's derived values from its input (`derive`, model/Derive.h).
    // Runs after every accepted edit, whatever its path.
    void updateDerivedValues();

    QStringList outInfos;
    std::vector<Severity> outSeverities;

signals:
    void sendOutInfo(QString outString, Severity severity);
};

// Each pile's record with the node its bottom support acts on (front pile
// first), as the analysis model holds them.
struct PileBottom {
    const PileData *pile;
    int node;
};
std::array<PileBottom, 2> pileBottoms(const DataCenter &dc);
