#include "dialogs/Delegates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolTip>
#include <utility>

#include "dialogs/DialogSupport.h"
#include "dialogs/InputRows.h"
#include "dialogs/RowLayout.h"

namespace {

// Works on a copy because the view's option is const. The base paint then applies the model's own
// roles to the option, so an alignment supplied by the model still wins over the one set here.
QStyleOptionViewItem alignedOption(const QStyleOptionViewItem &option, bool boldWhenSelected)
{
    QStyleOptionViewItem opt(option);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (boldWhenSelected && (opt.state & QStyle::State_Selected))
        opt.font.setWeight(QFont::Bold);
    return opt;
}

// The handler hears every change of the entry after the entries are in,
// with the cell the editor was opened on.
QComboBox *makeCombo(const QStringList &items, QWidget *parent, const QModelIndex &index,
                     const CellHandler &onChoice)
{
    auto *combo = new QComboBox(parent);
    // A narrow left padding: in the 50-pixel columns of the forces and anchors
    // dialog the style's own margin and arrow leave too little room for two
    // ideographs, and the entry would show cut off.
    combo->setStyleSheet(QStringLiteral("QComboBox{padding-left:3px;}"));
    // Filling an empty combo moves its index from -1 to 0, which would be reported as a choice if
    // the handler were already connected. A cell holding the first entry therefore opens without a
    // report, while "C30" in the grade list is reported as 2 when selectText runs.
    combo->addItems(items);
    if (onChoice) {
        // A plain QModelIndex is only good for the current call. The persistent one follows its
        // cell when rows are inserted or removed, and turns invalid when the cell goes.
        const QPersistentModelIndex cell(index);
        QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
                         [onChoice, cell](int choice) {
                             if (cell.isValid())
                                 onChoice(cell, choice);
                         });
    }
    return combo;
}

// Shows what a cell allows in the status bar of the main window below the
// editor's dialog (or around the editor) while the editor is open.
void showRangeWhileEditing(QWidget *editor, const QString &range)
{
    if (range.isEmpty())
        return;
    for (QWidget *w = editor->parentWidget(); w; w = w->parentWidget()) {
        auto *main = qobject_cast<QMainWindow *>(w);
        if (!main)
            continue;
        QStatusBar *bar = main->statusBar();
        bar->showMessage(range);
        QObject::connect(editor, &QObject::destroyed, bar, [bar, range] {
            if (bar->currentMessage() == range)
                bar->clearMessage();
        });
        return;
    }
}

QLineEdit *makeLineEdit(const QString &pattern, QWidget *parent, const QString &hint = QString())
{
    QRegularExpression expression(pattern);
    if (pattern.isEmpty() || !expression.isValid())
        return nullptr;
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(expression, edit));
    edit->setToolTip(hint.isEmpty() ? allowedText(pattern) : hint);
    showRangeWhileEditing(edit, edit->toolTip());
    return edit;
}

// Matches by text, not by position. When the cell's text is not among the entries the combo stays
// on its first one, and a commit then writes that first entry.
void selectText(QComboBox *combo, const QModelIndex &index)
{
    int found = combo->findText(index.data(Qt::EditRole).toString());
    if (found >= 0)
        combo->setCurrentIndex(found);
}

void loadLineEdit(QLineEdit *edit, const QModelIndex &index)
{
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // setText skips the validator and clears the modified flag, so an existing value outside the
    // pattern is still shown and counts as untouched until the user types.
    edit->setText(index.data(Qt::EditRole).toString());
}

} // namespace

QString allowedText(const QString &pattern)
{
    if (pattern == Pattern::V1)
        return QCoreApplication::translate("Pattern", "名称不可含控制字符");
    return QString();
}

// The order matters as well as the texts: a combo stores the text in the cell but tells its
// handler the position, so C20 is 0 and C40 is 4.
QStringList gradeChoices()
{
    return {QStringLiteral("C20"), QStringLiteral("C25"), QStringLiteral("C30"),
            QStringLiteral("C35"), QStringLiteral("C40")};
}

// The texts are translated, and an editor finds its entry by comparing them with the cell, so
// cells must be filled with the same translated words.
QStringList sectionChoices()
{
    return {QObject::tr("圆形"), QObject::tr("矩形")};
}

QStringList supportChoices()
{
    return {QObject::tr("铰接"), QObject::tr("自由"), QObject::tr("固定")};
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, alignedOption(option, boldWhenSelected), index);
}

// The base class would fit the editor to the text area of the item; the full rectangle leaves no
// strip of the old cell visible around it.
void CellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Returning true swallows the key, so a refused text keeps its editor open on Enter and Tab.
// Whatever is not handled here, Escape included, goes on to the base class.
bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    auto *edit = qobject_cast<QLineEdit *>(object);
    // Only line edits can be refused; for combos and spin boxes this stays false. On loss of focus
    // the modified flag is tested too, so leaving a cell that was merely opened shows no message.
    const bool refused = edit && !edit->hasAcceptableInput();
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool commitKey = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if ((commitKey || tabKey) && refused) {
            showRefusedValue(edit);
            return true;
        }
        // An item editor is a child of the view's viewport, so the view is its grandparent. If
        // that chain does not hold, Tab falls through to the base class.
        auto *view = editor->parentWidget()
                         ? qobject_cast<QAbstractItemView *>(editor->parentWidget()->parentWidget())
                         : nullptr;
        if (tabKey && view) {
            // The value has to reach the model before the editor closes. NoHint keeps the view
            // from choosing the next cell itself, which leaves the move to moveToValueCell.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            moveToValueCell(view, key == Qt::Key_Tab);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && refused && edit->isModified()) {
        // The cell keeps its previous value; say why.
        showRefusedValue(edit);
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

ComboBoxDelegate::ComboBoxDelegate(const QStringList &choices, QObject *parent,
                                   CellHandler choiceHandler)
    : CellDelegate(parent), items(choices), onChoice(std::move(choiceHandler))
{ }

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    if (items.isEmpty())
        return nullptr;
    return makeCombo(items, parent, index, onChoice);
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    selectText(static_cast<QComboBox *>(editor), index);
}

void ComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

DataLimitDelegate::DataLimitDelegate(const QString &valuePattern, QObject *parent,
                                     const QString &valueHint)
    : CellDelegate(parent), pattern(valuePattern), hint(valueHint)
{ }

DataLimitDelegate::DataLimitDelegate(const InputRange &range, QObject *parent)
    : DataLimitDelegate(rangePattern(range), parent, allowedText(range))
{ }

QWidget *DataLimitDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    return makeLineEdit(pattern, parent, hint);
}

void DataLimitDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    loadLineEdit(static_cast<QLineEdit *>(editor), index);
}

void DataLimitDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
}

SpinDelegate::SpinDelegate(int lowest, int highest, QObject *parent, CellHandler valueHandler)
    : CellDelegate(parent), minimum(lowest), maximum(highest), onValue(std::move(valueHandler))
{ }

QWidget *SpinDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    auto *spin = new QSpinBox(parent);
    spin->setFrame(false);
    // The range is set before the handler is connected, so the clamping of the initial 0, for
    // example to 1 in a range of 1 to 20, is not reported as a change.
    spin->setRange(minimum, maximum);
    if (onValue) {
        const QPersistentModelIndex cell(index);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), spin,
                [handler = onValue, cell](int value) {
                    if (cell.isValid())
                        handler(cell, value);
                });
    }
    return spin;
}

void SpinDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Text that is no number reads as 0, and setValue clamps to the range: with 1 to 20, a blank
    // cell opens at 1 and a cell holding 25 opens at 20.
    static_cast<QSpinBox *>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void SpinDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    auto *spin = static_cast<QSpinBox *>(editor);
    // Turns text still being typed into a value within the range before it is read. If that
    // changes the value, the handler hears it ahead of the model.
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
}

CellDelegate *rowDelegate(const RowEditor &editor, QObject *parent, const CellHandler &onChoice)
{
    if (editor.isCount())
        return new SpinDelegate(editor.countFrom, editor.countTo, parent, onChoice);
    if (editor.isChoice())
        return new ComboBoxDelegate(editor.choices, parent, onChoice);
    return new DataLimitDelegate(editor.pattern, parent, editor.hint);
}

TreePileDelegate::TreePileDelegate(QObject *parent, CellHandler choiceHandler)
    : CellDelegate(parent, false), onChoice(std::move(choiceHandler))
{ }

QWidget *TreePileDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const RowEditor editor = pileTreeEditor(index.data(kCodeRole).toInt());
    if (editor.isChoice())
        return makeCombo(editor.choices, parent, index, onChoice);
    return makeLineEdit(editor.pattern, parent, editor.hint);
}

void TreePileDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The editor may be either kind here, so its type is tested instead of assumed as in the
    // single-kind delegates.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        selectText(combo, index);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        loadLineEdit(edit, index);
}

void TreePileDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

// The row must already exist, since an index outside the model is invalid and the buttons would
// then do nothing. The table takes ownership of the cell widget, and the buttons go with it.
void addRowOperationCell(QTableWidget *table, int row, int column,
                         std::function<void(RowOperation, int row)> operate)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        RowOperation operation;
        const char *icon;
        const char *name;
    } buttons[] = {{RowOperation::MoveUp, ":/res/up.ico", "up"},
                   {RowOperation::Delete, ":/res/delete.ico", "delete"}};
    // The buttons stay with their row's cell however rows move.
    const QPersistentModelIndex place(table->model()->index(row, column));
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QIcon(QString::fromLatin1(b.icon)), QString(), cell);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.name));
        // The operation is copied into the handler because the button list is gone by the time of
        // a click. The row is looked up at the click: buttons installed on row 3 report row 2 once
        // a row above has been removed.
        QObject::connect(button, &QPushButton::clicked, cell,
                         [operate, place, operation = b.operation]() {
                             if (place.isValid())
                                 operate(operation, place.row());
                         });
        layout->addWidget(button);
    }
    table->setCellWidget(row, column, cell);
}
