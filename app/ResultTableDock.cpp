#include "app/ResultTableDock.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <cmath>
#include <QTableView>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "model/AnalysedProject.h"
#include "report/NodeTable.h"
#include "report/ReportDesign.h"
#include "view/ProjectPainter.h"

namespace {

// Numbers shown with the given decimals (sorting and copying keep the full
// value); one that rounds to zero shows no sign.
class FixedDelegate : public QStyledItemDelegate {
public:
    FixedDelegate(QObject *parent, int places) : QStyledItemDelegate(parent), decimals(places) { }

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.type() != QVariant::Double)
            return QStyledItemDelegate::displayText(value, locale);
        const double v = value.toDouble();
        return QString::number(std::abs(v) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : v, 'f',
                               decimals);
    }

private:
    int decimals;
};

} // namespace

ResultTableDock::ResultTableDock(QWidget *parent) : QDockWidget(tr("结果表"), parent)
{
    setObjectName(QStringLiteral("dockWidgetTable"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    view = new QTableView(content);
    view->setObjectName(QStringLiteral("tableResults"));
    view->setModel(&model);
    view->setItemDelegate(new FixedDelegate(view, 2));
    // The steel in whole mm², as the report gives it.
    view->setItemDelegateForColumn(nodeTableHeaders().size() - 1, new FixedDelegate(view, 0));
    view->setSortingEnabled(true);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:rgba(36,161,254,50);}"));
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copy = new QAction(tr("复制"), view);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ResultTableDock::copySelection);
    view->addAction(copy);
    auto *csv = new QPushButton(tr("导出 CSV"), content);
    csv->setObjectName(QStringLiteral("buttonCsv"));
    connect(csv, &QPushButton::clicked, this, &ResultTableDock::csvRequested);
    layout->addWidget(view);
    layout->addWidget(csv, 0, Qt::AlignRight);
    setWidget(content);
    showProject(nullptr);
}

void ResultTableDock::showProject(const AnalysedProject *analysed, const DiagramOverlay *curves)
{
    view->setSortingEnabled(false);
    model.clear();
    const QStringList headers = nodeTableHeaders();
    model.setHorizontalHeaderLabels(headers);
    // What the columns of both sides and the axial force mean, on the headers.
    for (int c = 0; c < headers.size(); ++c) {
        QString tip;
        if (headers[c].contains(tr("节点下")))
            tip = tr("节点下方单元端的值（集中力、锚索、岩土弹簧处与节点上方不同）");
        else if (headers[c].contains(tr("节点上")))
            tip = tr("节点上方单元端的值");
        else if (headers[c].startsWith(tr("轴力")))
            tip = axialNote();
        if (!tip.isEmpty())
            model.horizontalHeaderItem(c)->setToolTip(tip);
    }
    if (analysed) {
        const DesignResult design = projectDesign(analysed->project, analysed->model);
        const bool envelope = curves && !curves->lower.empty();
        appendRows(*analysed, design, envelope ? tr("包络上限") : QString());
        if (envelope) {
            AnalysisModel lower = analysed->model;
            lower.resultDatas = curves->lower;
            appendRows({analysed->project, lower}, design, tr("包络下限"));
        }
    }
    view->setSortingEnabled(true);
    view->sortByColumn(-1, Qt::AscendingOrder);
    view->resizeColumnsToContents();
}

void ResultTableDock::appendRows(const AnalysedProject &analysed, const DesignResult &design,
                                 const QString &bound)
{
    for (const PileNodeRow &row : pileNodeRows(analysed, &design)) {
        const QString pile = pileName(analysed, row.pile);
        QList<QStandardItem *> items = {
            new QStandardItem(bound.isEmpty() ? pile : pile + QLatin1Char(' ') + bound)};
        auto *node = new QStandardItem;
        node->setData(row.node, Qt::DisplayRole);
        items << node;
        for (double v : rowValues(row)) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model.appendRow(items);
    }
}

QString ResultTableDock::selectionText() const
{
    // Rows in the order shown, columns left to right.
    std::map<int, std::set<int>> cells;
    std::set<int> columns;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
        cells[index.row()].insert(index.column());
        columns.insert(index.column());
    }
    // A header row names the columns, so that the numbers pasted into a
    // spreadsheet say what they are.
    QStringList lines;
    if (!cells.empty()) {
        QStringList header;
        for (int column : columns)
            header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        lines << header.join(QLatin1Char('\t'));
    }
    for (const auto &row : cells) {
        QStringList fields;
        for (int column : columns) {
            const QVariant value = model.index(row.first, column).data(Qt::DisplayRole);
            if (!row.second.count(column))
                fields << QString();
            else if (value.type() == QVariant::Double)
                fields << fileNumber(value.toDouble());
            else
                fields << value.toString();
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultTableDock::copySelection() const
{
    const QString text = selectionText();
    // With nothing selected the clipboard keeps its present content.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
