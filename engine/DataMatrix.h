#pragma once

#include <Eigen/OrderingMethods>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <vector>

#include "model/AnalysisRecords.h"

// The linear system of the plane frame for one analysis. Freedom d (1 x,
// 2 y, 3 rotation) of node n is equation 3·n + d − 1, and the equations are
// factorised in that order: the nodes come level by level from the model
// generation, so the frame's chains of elements give a narrow band. The
// upper triangle of the stiffness is laid out once, straight from the
// elements, and factorised symbolically; every trial writes the current
// element moduli, supports and spring states into that layout in place and
// factorises it anew (sparse LDLᵀ), then refines the solution against a
// residual evaluated in twice double precision.
class DataMatrix {
public:
    using Matrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

    // Sparse LDLᵀ of an upper triangle in the order its equations stand,
    // laid out without the copies a reordering would take.
    class InOrderLDLT
        : public Eigen::SimplicialLDLT<Matrix, Eigen::Upper, Eigen::NaturalOrdering<int>> {
    public:
        void analyzeInOrder(const Matrix &upper)
        {
            m_P.resize(0);
            m_Pinv.resize(0);
            analyzePattern_preordered(upper, true);
        }
    };

    explicit DataMatrix(int nodeCount);

    // Once per analysis, in this order: the loads, then the layout of the
    // stiffness with the symbolic factorisation.
    void setBeamLoads(const std::vector<BeamInfo> &elements);
    void setNodeLoads(const std::vector<Node> &nodes);
    void makeLoadVector();
    void makePattern(const std::vector<BeamInfo> &elements, const Constraints &constraints);

    // Every trial, in this order.
    void assembleBeams(const std::vector<BeamInfo> &elements);
    void setSupports(const Constraints &constraints);
    void saveOrigins(std::vector<Node> &nodes);
    void setSprings(std::vector<Node> &nodes);
    // 0 when solved (at once, to zero, without any load); 13 when the
    // factorisation fails, 17 when a pivot vanishes against its diagonal (a
    // mechanism the model checks missed).
    int solve();
    void calcEffects(const std::vector<BeamInfo> &elements, std::vector<ResultInfo> &results) const;

    // The coefficient at (row, column) of the whole symmetric matrix, and the
    // upper triangle.
    double coefficient(int row, int column) const;
    Matrix equationMatrix() const;
    int equations() const { return int(rhs.size()); }
    // The vertical freedom held while nothing else holds the frame
    // vertically, or −1.
    int heldVertical() const { return held; }
    int factorizations() const { return factorized; }
    // Coefficients of the factor below its diagonal (the fill the ordering left).
    long factorNonZeros() const { return long(factor.matrixL().nestedExpression().nonZeros()); }
    // Size of the last refinement step against the solution (max norms).
    double lastCorrection() const { return correction; }

    // Loads and displacements in equation order.
    Eigen::VectorXd rhs;
    Eigen::VectorXd solution;

private:
    // One place of an element's term in `matrix`'s values, in the order of
    // the element's places: the value slot, the term, its sign, and the node
    // whose x diagonal the place is (or −1). Places below the diagonal and
    // terms that are always zero have none.
    struct TermSlot {
        int slot;
        int term;
        double sign;
        int xNode;
    };

    int slot(int row, int column) const;
    void shiftVertical(const Eigen::VectorXd &weights);

    int nodeCount;
    // The upper triangle, diagonal included.
    Matrix matrix;
    // The term slots of all elements, element after element; element k's
    // begin at firstSlot[k].
    std::vector<TermSlot> termSlots;
    std::vector<std::size_t> firstSlot;
    std::vector<int> diagonal;
    // Whether the x diagonal of a node got a coefficient this trial (an
    // element term above the tolerance, or a support): springs act only there.
    std::vector<char> xPresent;
    int held = -1;
    int factorized = 0;
    double correction = 0;
    InOrderLDLT factor;
};
