#pragma once

#include <vector>

struct Anchor;
struct DesignData;
class QXmlStreamReader;
class QXmlStreamWriter;

// design.xml: the design parameters of a project, an entry of its own so
// that data.xml and result.xml keep their layout. Read as the other entries
// are: a malformed document, a root of another name or a newer file version
// fails the parse, so does a number that is there but no finite one; an
// attribute that is missing reads 0, elements of other names are skipped, a
// list holds at most xmlfields::kMaxListRecords records.
// It also holds the design values of the anchors (frbk, grout grade), matched
// to data.xml's anchors by position, when any differs from what a new anchor
// in its ground starts with.
void writeDesignXml(QXmlStreamWriter &w, const DesignData &design,
                    const std::vector<Anchor> &anchors);
bool readDesignXml(QXmlStreamReader &r, DesignData &design, std::vector<Anchor> &anchors);

// Whether the project carries the entry: its parameters or an anchor's design
// values differ from the defaults a file without it reads.
bool needsDesignXml(const DesignData &design, const std::vector<Anchor> &anchors);
