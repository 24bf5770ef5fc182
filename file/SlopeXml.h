#pragma once

#include <optional>

#include "file/XmlFields.h"
#include "model/SlopeSection.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// slope.xml: the slope section of a project, an entry of its own beside
// data.xml. The reader parses a whole document and returns whether the parse
// succeeded (well-formed, its own root, not of a newer file version, not too
// many blocks, every number there a finite one; a missing one reads 0).
void writeSlopeXml(QXmlStreamWriter &w, const SlopeSection &section);
bool readSlopeXml(QXmlStreamReader &r, std::optional<SlopeSection> &section);

// The layout of one block, as slope.xml and the cases' own block tables
// write it.
const xmlfields::Layout<SlopeBlock> &slopeBlockLayout();
