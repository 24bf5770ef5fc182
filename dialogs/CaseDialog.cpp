#include "dialogs/CaseDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cases/CaseProject.h"
#include "dialogs/Delegates.h"
#include "dialogs/SlopeDialog.h"
#include "model/InputRanges.h"
#include "model/NumberText.h"
#include "model/RecordTexts.h"

namespace {

const short kShapes[] = {Triangle, RectangleDist, Trapezoid};

// The number columns, the field each edits and the range its cells take
// (those of the base, slope and design dialogs for the same inputs).
struct NumberColumn {
    int column;
    double LoadCase::*field;
    const InputRange &range;
};
const NumberColumn kNumbers[] = {
    {CaseDialog::ColumnThrust, &LoadCase::thrust, InputRanges::Thrust},
    {CaseDialog::ColumnRatio, &LoadCase::ratio, InputRanges::DistributionRatio},
    {CaseDialog::ColumnK, &LoadCase::factor, InputRanges::ThrustFactor},
    {CaseDialog::ColumnAlphaW, &LoadCase::alphaW, InputRanges::SeismicCoefficient},
    {CaseDialog::ColumnResistance, &LoadCase::resistance, InputRanges::Thrust},
    {CaseDialog::ColumnGammaF, &LoadCase::gammaF, InputRanges::LoadFactor},
};

} // namespace

CaseDialog::CaseDialog(const Project &project, QWidget *parent)
    : QDialog(parent), cases(project.loadCases), base(project)
{
    setWindowTitle(tr("工况"));
    setObjectName(QStringLiteral("CaseDialog"));
    grid = new QTableWidget(0, ColumnCount, this);
    grid->setObjectName(QStringLiteral("caseTable"));
    grid->setHorizontalHeaderLabels({tr("名称"), tr("类别"), tr("推力来源"), tr("桩后下滑力(kN/m)"),
                                     tr("分布形式"), tr("梯形比例"), tr("K"), tr("αw"),
                                     tr("桩前抗滑力(kN/m)"), tr("γF"), tr("滑块表")});
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const NumberColumn &n : kNumbers)
        grid->setItemDelegateForColumn(n.column, new DataLimitDelegate(n.range, grid));
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!filling)
            readRow(item->row());
    });

    status = new QLabel(this);
    status->setObjectName(QStringLiteral("caseStatus"));
    status->setWordWrap(true);
    QLabel *note =
        new QLabel(tr("γF与αw为项目输入值，须按项目所依据的规范核对；锚索（杆）、附加作用力、桩与岩"
                      "土层为各工况共用。"
                      "没有工况的项目按其本身的桩后下滑力、桩前抗滑力与γF作为一个工况计算。"),
                   this);
    note->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, const char *name, void (CaseDialog::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(tr("添加"), "addCase", &CaseDialog::addCase);
    button(tr("复制"), "copyCase", &CaseDialog::copyCase);
    button(tr("删除"), "removeCase", &CaseDialog::removeCase);
    button(tr("滑块表…"), "editBlocks", &CaseDialog::editBlocks);
    buttons->addStretch();

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    connect(box, &QDialogButtonBox::accepted, this, &CaseDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CaseDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    layout->addWidget(status);
    layout->addWidget(note);
    layout->addWidget(box);
    resize(1000, 420);
    fillTable();
}

QComboBox *CaseDialog::combo(int row, int column) const
{
    return qobject_cast<QComboBox *>(grid->cellWidget(row, column));
}

int CaseDialog::currentRow() const
{
    const int row = grid->currentRow();
    return row >= 0 && row < int(cases.size()) ? row : -1;
}

void CaseDialog::fillTable()
{
    filling = true;
    grid->setRowCount(int(cases.size()));
    for (int row = 0; row < int(cases.size()); ++row)
        fillRow(row);
    filling = false;
    showThrusts();
}

void CaseDialog::fillRow(int row)
{
    const bool was = filling;
    filling = true;
    const LoadCase &c = cases[std::size_t(row)];
    grid->setItem(row, ColumnName, new QTableWidgetItem(c.name));
    for (const NumberColumn &n : kNumbers)
        grid->setItem(row, n.column, new QTableWidgetItem(g6(c.*n.field)));
    auto *blocks =
        new QTableWidgetItem(c.blocks ? tr("本工况(%1块)").arg(c.blocks->size()) : tr("项目的"));
    blocks->setFlags(blocks->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, ColumnBlocks, blocks);

    const auto makeCombo = [&](int column, const QStringList &items, int index) {
        auto *box = new QComboBox(grid);
        box->addItems(items);
        box->setCurrentIndex(index);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box] {
            for (int r = 0; r < grid->rowCount(); ++r) {
                for (int k : {int(ColumnKind), int(ColumnSource), int(ColumnShape)}) {
                    if (grid->cellWidget(r, k) == box)
                        readRow(r);
                }
            }
        });
        grid->setCellWidget(row, column, box);
    };
    makeCombo(ColumnKind, {tr("持久"), tr("短暂"), tr("偶然")}, c.kind);
    makeCombo(ColumnSource, {tr("给定"), tr("滑坡推力")}, c.source);
    int shape = 1;
    for (int k = 0; k < 3; ++k)
        shape = kShapes[k] == c.shape ? k : shape;
    makeCombo(
        ColumnShape,
        {distributionText(Triangle), distributionText(RectangleDist), distributionText(Trapezoid)},
        shape);
    filling = was;
}

void CaseDialog::readRow(int row)
{
    if (row < 0 || row >= int(cases.size()))
        return;
    LoadCase &c = cases[std::size_t(row)];
    if (QTableWidgetItem *name = grid->item(row, ColumnName))
        c.name = name->text().trimmed();
    for (const NumberColumn &n : kNumbers) {
        // The thrust of a case from the slope section is worked out, not typed.
        if (n.column == ColumnThrust && c.source == SlopeSectionThrust)
            continue;
        // The cells take only numbers of their ranges; the shown text of a
        // value is the value.
        const QTableWidgetItem *item = grid->item(row, n.column);
        bool ok = false;
        const double v = item ? item->text().trimmed().toDouble(&ok) : 0;
        if (ok && item->text() != g6(c.*n.field))
            c.*n.field = v;
    }
    if (QComboBox *kind = combo(row, ColumnKind))
        c.kind = short(kind->currentIndex());
    if (QComboBox *source = combo(row, ColumnSource))
        c.source = short(source->currentIndex());
    if (QComboBox *shape = combo(row, ColumnShape))
        c.shape = kShapes[std::max(0, shape->currentIndex())];
    showThrusts();
}

Expected<void> CaseDialog::checkCases() const
{
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const LoadCase &c = cases[row];
        for (std::size_t other = 0; other < row; ++other) {
            if (cases[other].name == c.name)
                return fail(tr("工况名称\"%1\"重复").arg(c.name));
        }
        if (const Expected<CaseThrust> thrust = caseThrust(base, c); !thrust)
            return thrust.failure();
    }
    return success();
}

// The thrust of every case from the slope section in its cell, and the first
// refusal under the table.
void CaseDialog::showThrusts()
{
    const bool was = filling;
    filling = true;
    for (int row = 0; row < int(cases.size()); ++row) {
        const LoadCase &c = cases[std::size_t(row)];
        QTableWidgetItem *item = grid->item(row, ColumnThrust);
        if (!item)
            continue;
        const bool fromSlope = c.source == SlopeSectionThrust;
        item->setFlags(fromSlope ? item->flags() & ~Qt::ItemIsEditable
                                 : item->flags() | Qt::ItemIsEditable);
        if (fromSlope) {
            const Expected<CaseThrust> t = caseThrust(base, c);
            item->setText(t.ok() ? f1(t->thrust) : tr("—"));
        }
        for (int column : {int(ColumnK), int(ColumnAlphaW)}) {
            if (QTableWidgetItem *k = grid->item(row, column))
                k->setFlags(fromSlope ? k->flags() | Qt::ItemIsEnabled
                                      : k->flags() & ~Qt::ItemIsEnabled);
        }
    }
    filling = was;
    status->setText(checkCases().message());
}

void CaseDialog::addCase()
{
    LoadCase c = projectCases(base).front();
    c.name = tr("工况%1").arg(cases.size() + 1);
    cases.push_back(c);
    grid->setRowCount(int(cases.size()));
    fillRow(int(cases.size()) - 1);
    grid->setCurrentCell(int(cases.size()) - 1, ColumnName);
    showThrusts();
}

void CaseDialog::copyCase()
{
    const int row = currentRow();
    if (row < 0)
        return;
    LoadCase c = cases[std::size_t(row)];
    c.name = tr("%1(复制)").arg(c.name);
    cases.insert(cases.begin() + row + 1, c);
    fillTable();
    grid->setCurrentCell(row + 1, ColumnName);
}

void CaseDialog::removeCase()
{
    const int row = currentRow();
    if (row < 0)
        return;
    cases.erase(cases.begin() + row);
    fillTable();
    if (!cases.empty())
        grid->setCurrentCell(std::min(row, int(cases.size()) - 1), ColumnName);
}

void CaseDialog::editBlocks()
{
    const int row = currentRow();
    if (row < 0)
        return;
    LoadCase &c = cases[std::size_t(row)];
    SlopeDialog dialog(this);
    dialog.setWindowTitle(tr("滑块表 - 工况 %1").arg(c.name));
    dialog.section = caseSection(base, c).value_or(base.slopeSection.value_or(SlopeSection()));
    dialog.pileSpacing = base.baseData.Position_space;
    dialog.thrustApplicable = false;
    dialog.fillDialog();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The case keeps its own copy from now on, with the K it was worked with.
    c.blocks = dialog.section.blocks;
    c.factor = dialog.section.factor;
    c.source = SlopeSectionThrust;
    fillRow(row);
    showThrusts();
}

void CaseDialog::accept()
{
    for (int row = 0; row < grid->rowCount(); ++row)
        readRow(row);
    if (const Expected<void> check = checkCases(); !check) {
        QMessageBox::warning(this, windowTitle(), check.message());
        return;
    }
    QDialog::accept();
}
