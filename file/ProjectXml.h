#pragma once

struct AnalysedProject;
struct AnalysisModel;
struct Project;
struct ViewState;
class QXmlStreamReader;
class QXmlStreamWriter;

// The two entries of a project file. The writers write a whole document; the
// readers parse one into the model in place and return whether the parse
// succeeded (well-formed, its own root element, and not of a newer file
// version).

// data.xml: the project records and the document's view state.
void writeProjectXml(QXmlStreamWriter &w, const AnalysedProject &analysed, const ViewState &view);
// The project's records go into `project`, the element length and the pile
// supports it keeps into `model`.
bool readProjectXml(QXmlStreamReader &r, Project &project, AnalysisModel &model, ViewState &view);

// result.xml: the analysis model and its results.
void writeResultXml(QXmlStreamWriter &w, const AnalysisModel &model);
bool readResultXml(QXmlStreamReader &r, AnalysisModel &model);

// Whether the analysis model read from a file fits together: every element's
// and result's node numbers inside the node list, one result per element and
// each pile's support node -1 or inside the node list. Drawing and listing
// the results index the node list by these numbers.
bool resultsFit(const AnalysisModel &model);
