#pragma once

struct DesignData;
class QXmlStreamReader;
class QXmlStreamWriter;

// design.xml: the design parameters of a project, an entry of its own so
// that data.xml and result.xml keep their layout. Read as the other entries
// are: a malformed document, a root of another name or a newer file version
// fails the parse, so does a number that is there but no finite one; an
// attribute that is missing reads 0, elements of other names are skipped, a
// list holds at most xmlfields::kMaxListRecords records.
void writeDesignXml(QXmlStreamWriter &w, const DesignData &design);
bool readDesignXml(QXmlStreamReader &r, DesignData &design);
