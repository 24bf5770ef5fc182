/*
 * Starts orvane-calc as a separate process, waits up to a minute for it and gathers what it left
 * behind for the command line tests.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// One run of orvane-calc: its exit status (-1 when it crashed) and what it
// printed.
struct Run {
    int code = -1;
    QStringList lines;
    QString out;
    QString err;
    // Gives an empty object when the output is not a JSON object.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

inline Run calc(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVANE_CALC), arguments);
    process.waitForFinished(60000);
    Run run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // Blank lines are dropped here, while out keeps them.
    run.lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}
