#include "dialogs/SearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/SearchChartWidget.h"

namespace {

// How often the progress bar is brought up to date (ms).
constexpr int kPollInterval = 50;

enum Column {
    ColumnLength,
    ColumnSection,
    ColumnSpacing,
    ColumnBar,
    ColumnAnchors,
    ColumnConcrete,
    ColumnSteel,
    ColumnCost,
    ColumnVerdict,
    ColumnGoverning,
    ColumnRatio,
    ColumnCount
};

// A cell that sorts by its number, not by its text.
class NumberItem : public QTableWidgetItem {
public:
    NumberItem(double value, const QString &text) : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// "锚索1 3束 20.5+4m" of a candidate's anchors that take tension, with
// "(提示)" when one warns; empty without any.
QString anchorsText(const CandidateResult &r)
{
    QStringList parts;
    for (const CandidateAnchor &a : r.anchors) {
        if (a.acts)
            parts << QCoreApplication::translate("SearchDialog", "%1 %2%3 %4+%5m")
                         .arg(a.name)
                         .arg(a.size.tendons)
                         .arg(a.cable ? QCoreApplication::translate("SearchDialog", "束")
                                      : QCoreApplication::translate("SearchDialog", "根"))
                         .arg(g6(a.size.free), g6(a.size.bond));
    }
    QString text = parts.join(QStringLiteral("; "));
    if (!r.warnings.isEmpty())
        text += QCoreApplication::translate("SearchDialog", " (提示)");
    return text;
}

QDoubleSpinBox *spin(double most, int decimals, double step)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(0, most);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

SearchDialog::SearchDialog(const Project &input, QWidget *parent) : QDialog(parent), project(input)
{
    setWindowTitle(tr("自动选桩"));
    setObjectName(QStringLiteral("SearchDialog"));
    auto *layout = new QVBoxLayout(this);

    auto *rangesBox = new QGroupBox(tr("搜索范围(起点、终点、步长)"));
    auto *grid = new QGridLayout(rangesBox);
    lengths = addRange(grid, 0, tr("桩长(m)"), InputRanges::SearchLength);
    grid->addWidget(new QLabel(tr("截面形状")), 1, 0);
    shape = new QComboBox;
    shape->setObjectName(QStringLiteral("shape"));
    shape->addItems({tr("圆形"), tr("矩形")});
    grid->addWidget(shape, 1, 1);
    diameters = addRange(grid, 2, tr("桩径(m)"), InputRanges::SearchSection);
    widths = addRange(grid, 3, tr("截面宽度b(m)"), InputRanges::SearchSection);
    heights = addRange(grid, 4, tr("截面高度h(m)"), InputRanges::SearchSection);
    diameterLabel = qobject_cast<QLabel *>(grid->itemAtPosition(2, 0)->widget());
    widthLabel = qobject_cast<QLabel *>(grid->itemAtPosition(3, 0)->widget());
    heightLabel = qobject_cast<QLabel *>(grid->itemAtPosition(4, 0)->widget());
    spacings = addRange(grid, 5, tr("桩间距(m)"), InputRanges::SearchSpacing);
    grid->addWidget(new QLabel(tr("纵筋直径(mm)")), 6, 0);
    bars = new QLineEdit;
    bars->setObjectName(QStringLiteral("bars"));
    bars->setToolTip(tr("以逗号分隔, 如 25,28,32"));
    grid->addWidget(bars, 6, 1, 1, 3);
    fixFront = new QCheckBox(tr("前桩保持原截面与桩长"));
    fixBack = new QCheckBox(tr("后桩保持原截面与桩长"));
    fixFront->setObjectName(QStringLiteral("fixFront"));
    fixBack->setObjectName(QStringLiteral("fixBack"));
    grid->addWidget(fixFront, 7, 1, 1, 2);
    grid->addWidget(fixBack, 7, 3, 1, 2);
    fixFront->setVisible(isDoubleRow(project));
    fixBack->setVisible(isDoubleRow(project));

    auto *pricesBox = new QGroupBox(tr("单价与目标"));
    auto *prices = new QGridLayout(pricesBox);
    concretePrice = spin(1e6, 0, 50);
    steelPrice = spin(1e6, 0, 100);
    concretePrice->setObjectName(QStringLiteral("concretePrice"));
    steelPrice->setObjectName(QStringLiteral("steelPrice"));
    prices->addWidget(new QLabel(tr("混凝土(元/m³)")), 0, 0);
    prices->addWidget(concretePrice, 0, 1);
    prices->addWidget(new QLabel(tr("钢筋(元/t)")), 1, 0);
    prices->addWidget(steelPrice, 1, 1);
    anchorPrice = spin(1e5, 0, 10);
    anchorPrice->setObjectName(QStringLiteral("anchorPrice"));
    anchorPrice->setToolTip(
        tr("每米钻孔(自由段+锚固段)的钻孔、注浆与安装费用, 筋体钢材按钢筋单价计"));
    prices->addWidget(new QLabel(tr("锚索(元/m)")), 2, 0);
    prices->addWidget(anchorPrice, 2, 1);
    prices->addWidget(
        new QLabel(
            tr("程序默认单价 %1 元/m³、%2 元/t、锚索 %3 元/m,\n应按工程实际取值")
                .arg(g6(kDefaultConcretePrice), g6(kDefaultSteelPrice), g6(kDefaultAnchorPrice))),
        3, 0, 1, 2);
    sizeAnchors = new QCheckBox(tr("锚索随桩设计"));
    sizeAnchors->setObjectName(QStringLiteral("sizeAnchors"));
    sizeAnchors->setToolTip(tr("每个候选桩的锚索按其设计所需取筋体根数、自由段与锚固段长度,"
                               "重新分析至尺寸不变; 不选则锚索按项目输入"));
    prices->addWidget(sizeAnchors, 4, 0, 1, 2);
    prices->addWidget(new QLabel(tr("优化目标")), 5, 0);
    objective = new QComboBox;
    objective->setObjectName(QStringLiteral("objective"));
    objective->addItems({tr("每延米造价最低"), tr("每延米混凝土量最少")});
    prices->addWidget(objective, 5, 1);
    prices->setRowStretch(6, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(rangesBox, 3);
    top->addWidget(pricesBox, 2);
    layout->addLayout(top);

    auto *run = new QHBoxLayout;
    count = new QLabel;
    count->setObjectName(QStringLiteral("count"));
    startButton = new QPushButton(tr("开始"));
    startButton->setObjectName(QStringLiteral("start"));
    cancelButton = new QPushButton(tr("取消"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setEnabled(false);
    progressBar = new QProgressBar;
    progressBar->setObjectName(QStringLiteral("progress"));
    progressBar->setValue(0);
    run->addWidget(count);
    run->addWidget(progressBar, 1);
    run->addWidget(startButton);
    run->addWidget(cancelButton);
    layout->addLayout(run);
    problems = new QLabel;
    problems->setObjectName(QStringLiteral("problems"));
    problems->setStyleSheet(QStringLiteral("color: #c00000"));
    problems->setWordWrap(true);
    layout->addWidget(problems);
    summary = new QLabel;
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto *splitter = new QSplitter(Qt::Vertical);
    table = new QTableWidget(0, ColumnCount);
    table->setObjectName(QStringLiteral("candidates"));
    table->setHorizontalHeaderLabels({tr("桩长(m)"), tr("截面(m)"), tr("间距(m)"), tr("纵筋(mm)"),
                                      tr("锚索(根 自由+锚固)"), tr("混凝土(m³/根)"),
                                      tr("钢筋(t/根)"), tr("造价(元/m)"), tr("结论"),
                                      tr("控制验算"), tr("比值")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    chart = new SearchChartWidget;
    chart->setObjectName(QStringLiteral("chart"));
    splitter->addWidget(table);
    splitter->addWidget(chart);
    splitter->setChildrenCollapsible(false);
    // Enough of each to read on a laptop's screen: some six rows of the
    // table and a chart still readable, the rest shared as the window grows.
    const int row = table->verticalHeader()->defaultSectionSize();
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() + 5 * row);
    chart->setMinimumHeight(140);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({11 * row, 10 * row});
    layout->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    applyButton = new QPushButton(tr("应用"));
    applyButton->setObjectName(QStringLiteral("apply"));
    applyButton->setToolTip(tr("将选中的桩写入项目(可撤销)"));
    applyButton->setEnabled(false);
    auto *close = new QPushButton(tr("关闭"));
    buttons->addWidget(applyButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    timer = new QTimer(this);
    timer->setInterval(kPollInterval);
    connect(timer, &QTimer::timeout, this, &SearchDialog::poll);
    connect(startButton, &QPushButton::clicked, this, &SearchDialog::start);
    connect(cancelButton, &QPushButton::clicked, this, &SearchDialog::cancel);
    connect(applyButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(table, &QTableWidget::itemSelectionChanged, this, &SearchDialog::rowChosen);
    connect(shape, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchDialog::fieldsEdited);
    connect(objective, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SearchDialog::fieldsEdited);
    connect(bars, &QLineEdit::textChanged, this, &SearchDialog::fieldsEdited);
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &SearchDialog::fieldsEdited);
    for (QCheckBox *box : {fixFront, fixBack, sizeAnchors})
        connect(box, &QCheckBox::toggled, this, &SearchDialog::fieldsEdited);

    setSettings(project.search.value_or(defaultSearchSettings(project)));
    // As large as the work needs, within the screen the dialog opens on.
    QSize size(1200, 900);
    if (const QScreen *shown = parent ? parent->screen() : screen())
        size = size.boundedTo(shown->availableGeometry().size() * 0.92);
    resize(size);
}

SearchDialog::~SearchDialog()
{
    if (worker) {
        progress->cancel = true;
        worker->join();
    }
}

SearchDialog::RangeEdit SearchDialog::addRange(QGridLayout *grid, int row, const QString &label,
                                               const InputRange &range)
{
    // Start, end and step up to the range's most; a start or step of zero
    // is typed and refused by the search's check with its reason.
    const auto box = [&range] { return spin(range.most, range.decimals, 0.1); };
    RangeEdit edit{box(), box(), box()};
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(edit.from, row, 1);
    grid->addWidget(edit.to, row, 2);
    grid->addWidget(edit.step, row, 3);
    return edit;
}

void SearchDialog::setRange(const RangeEdit &edit, const SearchRange &range)
{
    edit.from->setValue(range.from);
    edit.to->setValue(range.to);
    edit.step->setValue(range.step);
}

SearchRange SearchDialog::rangeOf(const RangeEdit &edit)
{
    return {edit.from->value(), edit.to->value(), edit.step->value()};
}

void SearchDialog::setSettings(const SearchSettings &s)
{
    setRange(lengths, s.lengths);
    setRange(diameters, s.diameters);
    setRange(widths, s.widths);
    setRange(heights, s.heights);
    setRange(spacings, s.spacings);
    shape->setCurrentIndex(s.circle ? 0 : 1);
    QStringList list;
    for (double b : s.bars)
        list << g6(b);
    bars->setText(list.join(QLatin1Char(',')));
    concretePrice->setValue(s.concretePrice);
    steelPrice->setValue(s.steelPrice);
    anchorPrice->setValue(s.anchorPrice);
    sizeAnchors->setChecked(s.sizeAnchors);
    objective->setCurrentIndex(s.objective == VolumeObjective ? 1 : 0);
    fixFront->setChecked(s.fixFront);
    fixBack->setChecked(s.fixBack);
    fieldsEdited();
}

SearchSettings SearchDialog::settings() const
{
    SearchSettings s;
    s.lengths = rangeOf(lengths);
    s.circle = shape->currentIndex() == 0;
    s.diameters = rangeOf(diameters);
    s.widths = rangeOf(widths);
    s.heights = rangeOf(heights);
    s.spacings = rangeOf(spacings);
    for (const QString &part : bars->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double d = part.trimmed().toDouble(&ok);
        // A diameter that is no number is one the rules refuse by name.
        s.bars.push_back(ok ? d : -1);
    }
    s.concretePrice = concretePrice->value();
    s.steelPrice = steelPrice->value();
    s.anchorPrice = anchorPrice->value();
    s.sizeAnchors = sizeAnchors->isChecked();
    s.objective = objective->currentIndex() == 1 ? VolumeObjective : CostObjective;
    s.fixFront = isDoubleRow(project) && fixFront->isChecked();
    s.fixBack = isDoubleRow(project) && fixBack->isChecked();
    return s;
}

void SearchDialog::showShape()
{
    const bool circle = shape->currentIndex() == 0;
    for (QWidget *w :
         {static_cast<QWidget *>(diameterLabel), static_cast<QWidget *>(diameters.from),
          static_cast<QWidget *>(diameters.to), static_cast<QWidget *>(diameters.step)})
        w->setVisible(circle);
    for (const RangeEdit *edit : {&widths, &heights})
        for (QWidget *w : {edit->from, edit->to, edit->step})
            w->setVisible(!circle);
    widthLabel->setVisible(!circle);
    heightLabel->setVisible(!circle);
}

void SearchDialog::fieldsEdited()
{
    showShape();
    const SearchSettings s = settings();
    const Expected<void> check = checkSearchSettings(s);
    problems->setText(check.message());
    problems->setVisible(!check.ok());
    total = check ? searchCandidates(s).size() : 0;
    count->setText(tr("候选桩 %1 个").arg(total));
    startButton->setEnabled(!running() && check.ok() && total > 0);
}

void SearchDialog::start()
{
    if (running())
        return;
    const SearchSettings s = settings();
    if (!checkSearchSettings(s))
        return;
    searchedSettings = s;
    total = searchCandidates(s).size();
    progress = std::make_unique<SearchProgress>();
    workerDone = false;
    progressBar->setRange(0, int(total));
    progressBar->setValue(0);
    startButton->setEnabled(false);
    cancelButton->setEnabled(true);
    applyButton->setEnabled(false);
    summary->setText(tr("正在计算…"));
    SearchProgress *shared = progress.get();
    worker = std::make_unique<std::thread>([this, s, shared] {
        running_ = runSearch(project, s, 0, shared);
        workerDone = true;
    });
    timer->start();
}

void SearchDialog::cancel()
{
    if (running())
        progress->cancel = true;
}

void SearchDialog::poll()
{
    if (!worker)
        return;
    progressBar->setValue(int(progress->done.load()));
    if (workerDone)
        endSearch();
}

void SearchDialog::endSearch()
{
    timer->stop();
    worker->join();
    worker.reset();
    found = std::move(running_);
    running_ = SearchOutcome();
    progressBar->setValue(int(found.results.size()));
    cancelButton->setEnabled(false);
    fieldsEdited();
    QString text = tr("已计算 %1 个候选桩(%2 线程, %3 ms), 满足全部验算 %4 个")
                       .arg(found.results.size())
                       .arg(found.threads)
                       .arg(QString::number(found.ms, 'f', 0))
                       .arg(found.passing);
    if (found.cancelled)
        text += tr("; 已取消");
    if (found.best) {
        const CandidateResult &b = found.results[*found.best];
        if (!b.ok)
            text += tr("; 没有满足全部验算的桩, 以下为桩与连梁验算满足者");
        text += tr("; 最优: 桩长 %1m, %2, 间距 %3m, 纵筋Φ%4, 造价 %5 元/m")
                    .arg(g6(b.candidate.length), sectionName(b.candidate), g6(b.candidate.spacing),
                         g6(b.candidate.bar), QString::number(b.cost, 'f', 0));
        if (b.spacingWarning)
            text += tr("(桩中心距小于2倍桩径或短边, 请注意)");
        if (const QString anchors = anchorsText(b); !anchors.isEmpty())
            text += (searchedSettings.sizeAnchors ? tr("\n锚索随桩设计: %1")
                                                  : tr("\n锚索按项目输入: %1"))
                        .arg(anchors);
        if (!b.warnings.isEmpty())
            text += tr("\n提示: %1").arg(b.warnings.join(tr("; ")));
        if (!b.ok) {
            // Never said to pass: the anchors must be changed first.
            QStringList anchors;
            for (const SearchCheck &c : found.anchorsFailing)
                anchors << searchDemandText(c)
                               + (failsEverywhere(found, c) ? tr("(任何候选桩均不满足)")
                                                            : QString());
            text += tr("\n锚索验算不满足, 设计不成立, 须修改锚索: %1").arg(anchors.join(tr("; ")));
        }
    } else if (!found.alwaysFailing.empty()) {
        QStringList checks;
        for (const SearchCheck &c : found.alwaysFailing)
            checks << searchCheckText(c);
        text += tr("; 没有满足全部验算的桩: 每个候选桩都不满足 %1, 须先修改相应输入")
                    .arg(checks.join(tr("、")));
    } else {
        text += tr("; 没有满足全部验算的桩, 请扩大范围");
    }
    summary->setText(text);
    fillTable();
    const QString unit = searchedSettings.objective == VolumeObjective ? tr("每延米混凝土量(m³/m)")
                                                                       : tr("每延米造价(元/m)");
    chart->setSeries(sectionSeries(found), searchedLengths(found), unit);
    emit searchEnded();
}

void SearchDialog::fillTable()
{
    table->setSortingEnabled(false);
    table->clearContents();
    const int rows = int(std::min<std::size_t>(found.ranking.size(), kShownRows));
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const std::size_t index = found.ranking[std::size_t(row)];
        const CandidateResult &r = found.results[index];
        const Candidate &c = r.candidate;
        const double ratio = r.governing.ratio.value_or(1e300);
        QTableWidgetItem *items[ColumnCount] = {
            new NumberItem(c.length, g6(c.length)),
            new NumberItem(c.circle ? c.diameter : c.width * c.height,
                           c.circle ? tr("D=%1").arg(g6(c.diameter))
                                    : QStringLiteral("%1×%2").arg(g6(c.width), g6(c.height))),
            new NumberItem(c.spacing, g6(c.spacing) + (r.spacingWarning ? tr(" (偏密)") : "")),
            new NumberItem(c.bar, g6(c.bar)),
            new QTableWidgetItem(anchorsText(r)),
            new NumberItem(r.quantities.concrete, QString::number(r.quantities.concrete, 'f', 2)),
            new NumberItem(r.quantities.steel, QString::number(r.quantities.steel, 'f', 3)),
            new NumberItem(r.cost, QString::number(r.cost, 'f', 0)),
            new NumberItem(r.ok       ? 0
                           : r.pileOk ? 1
                                      : 2,
                           r.ok       ? tr("满足")
                           : r.pileOk ? tr("桩满足, 锚索不满足")
                                      : tr("不满足")),
            new QTableWidgetItem(candidateVerdictText(r)),
            new NumberItem(ratio, r.governing.ratio ? QString::number(ratio, 'f', 2) : tr("-")),
        };
        items[ColumnAnchors]->setToolTip(r.warnings.join(QLatin1Char('\n')));
        items[0]->setData(Qt::UserRole + 1, qulonglong(index));
        for (int column = 0; column < ColumnCount; ++column) {
            if (!r.pileOk)
                items[column]->setForeground(QColor(150, 150, 150));
            table->setItem(row, column, items[column]);
        }
    }
    // The rows stay in the order of the search (the passing ones by cost)
    // until a header is clicked.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    if (rows > 0)
        table->selectRow(0);
    applyButton->setEnabled(found.best.has_value());
}

const CandidateResult *SearchDialog::chosenResult() const
{
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    for (QTableWidgetItem *item : selected) {
        const QTableWidgetItem *first = table->item(item->row(), ColumnLength);
        if (!first)
            continue;
        const std::size_t index = std::size_t(first->data(Qt::UserRole + 1).toULongLong());
        if (index < found.results.size())
            return &found.results[index];
    }
    if (found.best)
        return &found.results[*found.best];
    return nullptr;
}

std::optional<Candidate> SearchDialog::chosen() const
{
    if (const CandidateResult *r = chosenResult())
        return r->candidate;
    return std::nullopt;
}

void SearchDialog::rowChosen()
{
    const CandidateResult *r = chosenResult();
    if (!r)
        return;
    chart->setHighlight(sectionName(r->candidate), r->candidate.length);
    // Only a candidate whose piles and link beam pass every check is put
    // into the project (its anchors' failures said above the table).
    applyButton->setEnabled(r->pileOk && !running());
}
