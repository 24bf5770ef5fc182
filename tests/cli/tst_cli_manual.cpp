#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// The manual page of orvane-calc describes every option the program offers,
// and the options it describes are the program's.
class CliManualTest : public QObject {
    Q_OBJECT

    static QStringList optionsIn(const QString &text, const QString &pattern)
    {
        QStringList options;
        QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            options << it.next().captured(1);
        options.removeDuplicates();
        options.sort();
        return options;
    }

private slots:
    void manualNamesTheProgramsOptions();
};

void CliManualTest::manualNamesTheProgramsOptions()
{
    QProcess program;
    program.start(QStringLiteral(ORVANE_CALC), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(30000));
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    // The option column of the help: "  --name" or "  -o".
    const QStringList offered = optionsIn(help, QStringLiteral("\\n  (--?[a-z]+)"));
    QVERIFY(offered.contains("--new"));

    QFile page(QStringLiteral(ORVANE_MANUAL));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The tagged paragraphs of the OPTIONS section: ".B \-\-name" or ".BI \-o ".
    const QString manual =
        QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString options =
        manual.section(QStringLiteral(".SH OPTIONS"), 1).section(QStringLiteral(".SH "), 0, 0);
    QCOMPARE(optionsIn(options, QStringLiteral("\\.TP\\n\\.BI? (--?[a-z]+)")), offered);
}

QTEST_MAIN(CliManualTest)
#include "tst_cli_manual.moc"
