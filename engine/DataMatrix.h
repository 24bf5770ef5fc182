#pragma once

#include <QObject>
#include <Eigen/Sparse>
#include <map>
#include <vector>

#include "model/AnalysisRecords.h"

// Key of one stiffness coefficient: row node r, column node q, row freedom p,
// column freedom t give r·100000 + q·100 + p·10 + t. Held in 64 bits so that a
// large row node cannot overflow; node numbers must stay below 1000 for the
// column part to decode (the analysis refuses larger models beforehand, see
// kMaxNodes).
using StiffnessKey = long long;
using StiffnessMap = std::map<StiffnessKey, double>;


StiffnessKey stiffnessKey(int rowNode, int columnNode, int rowFreedom, int columnFreedom);
int keyRow(StiffnessKey key);
int keyColumn(StiffnessKey key);

// One linear system of the plane frame: the load vector built once per
// analysis, the stiffness re-assembled for every trial with the current
// element moduli and spring states, its solution and the element end forces.
class DataMatrix : public QObject {
    Q_OBJECT
public:
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

    void setBeamLoads(const std::vector<BeamInfo> &elements);
    void setNodeLoads(const std::vector<Node> &nodes);
    void makeLoadVector();

    void assembleBeams(const std::vector<BeamInfo> &elements);
    static void beamStiffness(const BeamInfo &element, StiffnessMap &map);
    void removeLower();
    void setSupports(const Constraints &constraints);
    void saveOrigins(std::vector<Node> &nodes);
    void setSprings(std::vector<Node> &nodes);
    void makeMatrix(int n);
    // 0 when converged, 12 at the iteration limit, 13 for another failure.
    int solve();
    void calcEffects(const std::vector<BeamInfo> &elements, std::vector<ResultInfo> &results) const;

    // Figures of the latest solve: iterations used and relative residual.
    int iterations() const { return lastIterations; }
    double residual() const { return lastResidual; }
    bool solutionFinite() const;

    std::map<int, double> loadMap;
    Eigen::VectorXd rhs;
    Eigen::VectorXd solution;
    StiffnessMap stiffnessMap;
    Matrix matrix;

private:
    int lastIterations = 0;
    double lastResidual = 0;
};
