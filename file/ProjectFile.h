#pragma once

#include <QString>
#include <vector>

#include "model/LogEntry.h"

#include "model/Expected.h"

struct AnalysedProject;
struct AnalysisModel;
struct Project;
struct ViewState;

// Reads and writes ".orv" project files: a zip archive with "data.xml", for
// an analysed project "result.xml", for a project whose design parameters
// are not the defaults "design.xml" (a file without it reads the defaults),
// for a project with a slope section "slope.xml" (a file without it reads
// with none), and for a project with load cases "cases.xml" (a file without
// it is the one case of its own inputs). Any other entry (a newer version's)
// is kept as the archive stored it and written back on save; opening says
// once that the file holds parts this version does not use. Each call
// gives success or the failure to show the user, whose message ends with the
// reason (the system's, or what is wrong with the archive or an entry). A
// project whose data.xml reads but whose results do not opens unanalysed,
// with an output entry that says so. The
// document's view state travels with the project in data.xml: its status
// word says whether the file carries results. One object serves one file
// operation.
class ProjectFile {
public:
    // Opening a project: the file read, then its derived values worked out
    // from its input (the stored ones are kept by `readFile` as they are, and
    // ignored here); a stored value that disagrees is named in one output
    // entry: field, stored and recomputed value. The project's input and
    // the analysis model (the element length and supports data.xml keeps, and
    // result.xml's nodes, elements and results) are read into the two given.
    Expected<void> openFile(Project &project, AnalysisModel &model, ViewState &view,
                            const QString &path);
    Expected<void> readFile(Project &project, AnalysisModel &model, ViewState &view,
                            const QString &path);
    Expected<void> writeFile(const AnalysedProject &analysed, const ViewState &view,
                             const QString &path);

    // The output entries the last open or read made (the parts kept unread,
    // the results dropped, the stored values recomputed), for whoever shows
    // the output.
    const std::vector<LogEntry> &notes() const { return notes_; }

private:
    void addNote(const QString &message);

    std::vector<LogEntry> notes_;
};
