#pragma once

#include <vector>

#include "model/LoadCase.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// cases.xml: the load cases of a project, an entry of its own beside
// data.xml, which keeps the project's own thrust and resistance as they are.
// The reader parses a whole document and returns whether the parse succeeded
// (well-formed, its own root, not of a newer file version, not too many
// cases or blocks, every number there a finite one; a missing one reads 0).
void writeCasesXml(QXmlStreamWriter &w, const std::vector<LoadCase> &cases);
bool readCasesXml(QXmlStreamReader &r, std::vector<LoadCase> &cases);
