#pragma once

#include <QPoint>
#include <QLineF>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

#include "model/AnalysisRecords.h"

class QPainter;
struct DiagramLabel;
struct MemberAxis;
struct AnalysedProject;
struct AnalysisModel;
class ViewTransform;
struct AddForce;
struct Node;
struct PileData;
struct DesignResult;

// Paints one document: the frame, the axis icon and, by the display status
// word of the view state, the input drawing or the analysis view with its
// result diagrams. It reads only the project, the view (its transform and
// status word) and the size it is given, so the same drawing serves the
// document widget, images and the command line.
void paintProject(QPainter &painter, const AnalysedProject &analysed, const ViewTransform &view,
                  const QSize &size);

// What a result diagram of the envelope of load cases draws beside the
// envelope's upper bound (the results of the project it is given): its lower
// bound as a second outline, and each case's curve faintly. A diagram of one
// load case has no curves beside it, only the case's name for its legend.
struct DiagramOverlay {
    std::vector<ResultInfo> lower;
    std::vector<std::vector<ResultInfo>> cases;
    QString caseName;  // the one load case drawn; empty for the envelope
    QString modelCase; // of the envelope: the case its model view (springs, loads) draws
};
void paintProject(QPainter &painter, const AnalysedProject &analysed, const ViewTransform &view,
                  const QSize &size, const DiagramOverlay *overlay);

// The legend drawn at the top of the view: the diagram's quantity, unit and
// sign (diagramLegend) and, in a double row, where each member's diagram has
// a scale of its own, every member's value per metre of the structure; of a
// load case its name on the first line, of the envelope last how its curves
// are drawn.
QStringList shownLegend(const AnalysedProject &analysed, int status,
                        const DiagramOverlay *overlay = nullptr);

// The rebar view draws the largest steel (needed or provided, mm²) this far
// (m) from the pile's axis: its mm² per metre of drawing, 0 without design.
constexpr double kRebarLength = 3;
double rebarValuePerMetre(const DesignResult &design);

// The pixel boxes of the piles' axes in the view, from head to toe, a pixel
// either side of the line the model draws: no label of a diagram crosses them.
std::vector<MemberAxis> pileAxes(const AnalysisModel &model, const ViewTransform &view);

// The end values of an element as its diagram plots them: displacements in
// millimetres, forces signed so that the diagram lies on the side of the
// member it acts on (the node table's signs).
void plottedEndValues(const ResultInfo &r, int diagramBit, double *gi, double *gj);

// The drawing of one paint pass. World points are metres and are converted
// with the view transform; pixel positions are named px, py.
class ProjectPainter {
public:
    ProjectPainter(QPainter &painter, const AnalysedProject &drawn, const ViewTransform &transform);

    void paint(const QSize &size);
    // The curves drawn with a diagram beside the project's own; none by default.
    void setOverlay(const DiagramOverlay *curves) { overlay = curves; }
    // The drawing of the project alone: no background, frame or axis icon.
    void drawStructure();

    // Primitives shared by the input and the analysis view.
    void drawArrow(const QPointF &from, const QPointF &to);
    void drawLoadValue(double px, double py, double v);
    void drawDiagramValue(double px, double py, double v, bool below);
    // A text starting at the point, one line below it.
    void drawBelow(double px, double py, const QString &text);
    void drawSpring(const QPointF &point, double length, double v);
    void drawLevels(double left, double right, double reach = kLevelReach);
    // The least length (m) of the level lines behind the piles.
    static constexpr double kLevelReach = 6;
    void drawLoads(double frontOffset, double backOffset);

private:
    void drawFrame(const QSize &size);
    void drawAxisIcon(const QSize &size);

    // Input view.
    void drawInputView();
    void drawPile(const PileData &pile, double bottom);
    void drawLinkBeam(double bottom, double space);
    void drawAnchors(double offset);
    void drawPointLoad(const AddForce &force, double offset);
    void drawDistributedLoad(const AddForce &force, double offset);
    void drawMomentLoad(const AddForce &force);
    double forceOffset(const AddForce &force, double frontOffset, double backOffset) const;
    bool skippedOnSingleRow(short object) const;
    double levelReach(double frontOffset, double backOffset, double right) const;

    // Analysis view.
    void drawAnalysisView();
    void drawModel();
    void drawSupports();
    void drawFixedSymbol(const QPointF &world);
    void drawHingeSymbol(const QPointF &world);
    void drawNodeSprings();
    void drawBetweenPileSprings();
    void drawDiagram(int diagramBit);
    void drawSoilReaction();
    void drawRebarDiagram();
    void drawHatch(const QPoint &from, const QPoint &to);
    // Labels go to the list; outwardRight tells on which side of a value's
    // point lies the outside of the diagram, given the value's sign.
    void drawDiagramSegment(const QPointF &ni, const QPointF &nj, const QPointF &ii,
                            const QPointF &jj, double gi, double gj, bool jump, short member,
                            bool outwardRightWhenPositive, std::vector<DiagramLabel> &labels);
    void drawDiagramLabels(const std::vector<DiagramLabel> &labels);
    void drawLegend();

    void setTextPixelSize(int pixels);
    // The node of an index, or nullptr when the index is outside the node list.
    const Node *node(int index) const;
    QPointF nodePoint(int index) const;
    bool hasStatus(int bit) const;

    QPainter &p;
    const AnalysedProject &analysed;
    const DiagramOverlay *overlay = nullptr;
    const ViewTransform &view;
    // The outline of the diagram drawn, in pixels, which its values keep clear of.
    std::vector<QLineF> drawnOutline;
};
