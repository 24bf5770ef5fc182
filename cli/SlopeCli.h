#pragma once

#include <QCommandLineOption>
#include <QJsonObject>
#include <QStringList>

struct AnalysedProject;
class QCommandLineParser;

// The landslide thrust from the command line: --thrust BLOCKS.csv with
// --factor K and --carry-negative prints the calculation of the blocks as
// one JSON object; a project's JSON carries the calculation of its slope
// section under "slope".
class SlopeOptions {
public:
    SlopeOptions();
    void addTo(QCommandLineParser &parser) const;
    // Whether any of the options was given.
    bool requested(const QCommandLineParser &parser) const;
    // Runs the calculation of --thrust and prints it; returns the exit status.
    int run(const QCommandLineParser &parser, const QStringList &files) const;

private:
    QCommandLineOption thrust;
    QCommandLineOption factor;
    QCommandLineOption carryNegative;
};

// Adds "slope" to a project's JSON when the project has a slope section.
void addSlopeJson(QJsonObject &json, const AnalysedProject &analysed);
