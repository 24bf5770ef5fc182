#pragma once

// The main of a benchmark that paints: a headless Qt Gui application on the
// offscreen platform, then every registered benchmark.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

inline int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
