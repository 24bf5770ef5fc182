#pragma once

#include <QCommandLineOption>
#include <QJsonObject>
#include <QStringList>

class QCommandLineParser;
struct CandidateResult;
struct SearchOutcome;
struct SearchSettings;

// The search for the cheapest pile from the command line: --optimize with
// the ranges (--lengths, --diameters or --widths and --heights, --spacings
// as A:B:STEP, --bars D1,D2,…), --prices CONCRETE,STEEL[,ANCHOR],
// --size-anchors (the default) or --keep-anchors, --volume, --top N,
// --threads N and, for a double row, --fix-front or --fix-back; ranges not
// given come from the project's pile. Prints one JSON object; with -o the
// project is saved with the best candidate applied and analysed.
class SearchOptions {
public:
    SearchOptions();
    void addTo(QCommandLineParser &parser) const;
    bool requested(const QCommandLineParser &parser) const;
    // Reads the project, searches and prints; returns the exit status.
    int run(const QCommandLineParser &parser, const QStringList &files,
            const QString &output) const;

private:
    QCommandLineOption optimize;
    QCommandLineOption lengths;
    QCommandLineOption diameters;
    QCommandLineOption widths;
    QCommandLineOption heights;
    QCommandLineOption spacings;
    QCommandLineOption bars;
    QCommandLineOption prices;
    QCommandLineOption sizeAnchors;
    QCommandLineOption keepAnchors;
    QCommandLineOption volume;
    QCommandLineOption top;
    QCommandLineOption threads;
    QCommandLineOption fixFront;
    QCommandLineOption fixBack;
};

QJsonObject candidateJson(const CandidateResult &result);
QJsonObject searchJson(const SearchOutcome &outcome, const SearchSettings &settings, int top);
