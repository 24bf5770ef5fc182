#pragma once

#include <optional>

#include "model/SearchRecords.h"

class QXmlStreamReader;
class QXmlStreamWriter;

// search.xml: the settings of the search (自动选桩) whose candidate was applied
// to the project, an entry of its own beside data.xml with a version
// attribute. The reader parses a whole document and returns whether the
// parse succeeded (well-formed, its own root, not of a newer file version).
// Absent elements keep the defaults.
void writeSearchXml(QXmlStreamWriter &w, const SearchSettings &settings);
bool readSearchXml(QXmlStreamReader &r, std::optional<SearchSettings> &settings);
