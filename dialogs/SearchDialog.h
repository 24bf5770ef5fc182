#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <thread>

#include "model/InputRanges.h"
#include "model/Project.h"
#include "search/Search.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class SearchChartWidget;

// 自动选桩: the ranges of the search (pile length, section, spacing, main
// bars), the unit prices, whether the anchors are designed with each pile
// and what is minimised, a start and a cancel button
// with a progress bar, then the best candidates in a sortable table and the
// chart of cost against length per section. The search runs on every core on
// a thread of its own, so the window stays responsive; 应用 closes the dialog
// with the selected candidate (the best one unless another row is chosen),
// which the caller puts into the project with its anchors.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit SearchDialog(const Project &project, QWidget *parent = nullptr);
    ~SearchDialog() override;

    // The settings the fields hold, and the fields from settings.
    SearchSettings settings() const;
    void setSettings(const SearchSettings &settings);

    bool running() const { return worker != nullptr; }
    const SearchOutcome &outcome() const { return found; }
    // The settings of the last search, and its candidate of the selected row.
    const SearchSettings &searched() const { return searchedSettings; }
    std::optional<Candidate> chosen() const;
    // The result of the selected row (the best unless another is chosen),
    // its anchors as the search judged them; none before a search.
    const CandidateResult *chosenResult() const;

    // Most rows of the table (the best first).
    static constexpr int kShownRows = 200;

public slots:
    void start();
    void cancel();

signals:
    // A search ended, finished or cancelled.
    void searchEnded();

private slots:
    void poll();
    void fieldsEdited();
    void rowChosen();

private:
    struct RangeEdit {
        QDoubleSpinBox *from = nullptr;
        QDoubleSpinBox *to = nullptr;
        QDoubleSpinBox *step = nullptr;
    };
    RangeEdit addRange(class QGridLayout *grid, int row, const QString &label,
                       const InputRange &range);
    static void setRange(const RangeEdit &edit, const SearchRange &range);
    static SearchRange rangeOf(const RangeEdit &edit);
    void showShape();
    void endSearch();
    void fillTable();

    const Project project;
    RangeEdit lengths;
    RangeEdit diameters;
    RangeEdit widths;
    RangeEdit heights;
    RangeEdit spacings;
    QLabel *diameterLabel = nullptr;
    QLabel *widthLabel = nullptr;
    QLabel *heightLabel = nullptr;
    QComboBox *shape = nullptr;
    QLineEdit *bars = nullptr;
    QCheckBox *fixFront = nullptr;
    QCheckBox *fixBack = nullptr;
    QDoubleSpinBox *concretePrice = nullptr;
    QDoubleSpinBox *steelPrice = nullptr;
    QDoubleSpinBox *anchorPrice = nullptr;
    QCheckBox *sizeAnchors = nullptr;
    QComboBox *objective = nullptr;
    QLabel *count = nullptr;
    QLabel *problems = nullptr;
    QPushButton *startButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *applyButton = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *summary = nullptr;
    QTableWidget *table = nullptr;
    SearchChartWidget *chart = nullptr;
    QTimer *timer = nullptr;

    std::unique_ptr<SearchProgress> progress;
    std::unique_ptr<std::thread> worker;
    std::atomic<bool> workerDone{false};
    SearchOutcome running_;
    SearchOutcome found;
    SearchSettings searchedSettings;
    std::size_t total = 0;
};
