#include "dialogs/Delegates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>

namespace {

QStyleOptionViewItem alignedOption(const QStyleOptionViewItem &option, bool boldWhenSelected)
{
    QStyleOptionViewItem opt(option);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (boldWhenSelected && (opt.state & QStyle::State_Selected))
        opt.font.setWeight(QFont::Bold);
    return opt;
}

// The dialog that holds the view whose viewport is the editor's parent.
QObject *dialogOfViewport(QWidget *viewport)
{
    QWidget *view = viewport ? viewport->parentWidget() : nullptr;
    return view ? view->parentWidget() : nullptr;
}

QComboBox *makeCombo(const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // A narrow left padding: in the 50-pixel columns of the forces and anchors
    // dialog the style's own margin and arrow leave too little room for two
    // ideographs, and the entry would show cut off.
    combo->setStyleSheet(QStringLiteral("QComboBox{padding-left:3px;}"));
    combo->addItems(items);
    if (QObject *dialog = dialogOfViewport(parent))
        QObject::connect(combo, SIGNAL(currentIndexChanged(int)), dialog,
                         SLOT(comboIndexChanged(int)));
    return combo;
}

QLineEdit *makeLineEdit(const QString &pattern, QWidget *parent)
{
    QRegularExpression expression(pattern);
    if (pattern.isEmpty() || !expression.isValid())
        return nullptr;
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(expression, edit));
    return edit;
}

void selectText(QComboBox *combo, const QModelIndex &index)
{
    int found = combo->findText(index.data(Qt::EditRole).toString());
    if (found >= 0)
        combo->setCurrentIndex(found);
}

void loadLineEdit(QLineEdit *edit, const QModelIndex &index)
{
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setText(index.data(Qt::EditRole).toString());
}

bool isTreeChoiceCode(int code)
{
    switch (code) {
    case 1003: case 2003: case 3003: case 1004: case 2004: case 1008: case 2008:
        return true;
    default:
        return false;
    }
}

QStringList treeChoices(int code)
{
    switch (code % 1000) {
    case 3:
        return gradeChoices();
    case 4:
        return sectionChoices();
    default:
        return supportChoices();
    }
}

QString treePattern(int code)
{
    switch (code) {
    case 1001: case 2001:
        return Pattern::V7;
    case 1002: case 2002:
        return Pattern::V9;
    default:
        return Pattern::V10;
    }
}

bool isPileTreeCode(int code)
{
    return code >= 1000 && code < 4000;
}

} // namespace

QStringList gradeChoices()
{
    return {QStringLiteral("C20"), QStringLiteral("C25"), QStringLiteral("C30"),
            QStringLiteral("C35"), QStringLiteral("C40")};
}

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

void CellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

ComboBoxDelegate::ComboBoxDelegate(const QStringList &items, QObject *parent)
    : CellDelegate(parent), items(items)
{
}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    if (items.isEmpty())
        return nullptr;
    return makeCombo(items, parent);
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

DataLimitDelegate::DataLimitDelegate(const QString &pattern, QObject *parent)
    : CellDelegate(parent), pattern(pattern)
{
}

QWidget *DataLimitDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    return makeLineEdit(pattern, parent);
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

SpinDelegate::SpinDelegate(int minimum, int maximum, QObject *receiver)
    : CellDelegate(receiver), minimum(minimum), maximum(maximum), receiver(receiver)
{
}

QWidget *SpinDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &) const
{
    auto *spin = new QSpinBox(parent);
    spin->setFrame(false);
    spin->setRange(minimum, maximum);
    if (receiver)
        connect(spin, SIGNAL(valueChanged(int)), receiver, SLOT(spinChanged(int)));
    return spin;
}

void SpinDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QSpinBox *>(editor)->setValue(index.data(Qt::EditRole).toInt());
}

void SpinDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    auto *spin = static_cast<QSpinBox *>(editor);
    spin->interpretText();
    model->setData(index, spin->value(), Qt::EditRole);
}

TreePileDelegate::TreePileDelegate(QObject *parent)
    : CellDelegate(parent, false)
{
}

QWidget *TreePileDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    int code = index.data(kCodeRole).toInt();
    int group = code / 1000;
    if (group < 1 || group > 3)
        return nullptr;
    if (isTreeChoiceCode(code))
        return makeCombo(treeChoices(code), parent);
    return makeLineEdit(treePattern(code), parent);
}

void TreePileDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    int code = index.data(kCodeRole).toInt();
    if (!isPileTreeCode(code))
        return;
    if (isTreeChoiceCode(code))
        selectText(static_cast<QComboBox *>(editor), index);
    else
        loadLineEdit(static_cast<QLineEdit *>(editor), index);
}

void TreePileDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    int code = index.data(kCodeRole).toInt();
    if (!isPileTreeCode(code))
        return;
    QString text = isTreeChoiceCode(code) ? static_cast<QComboBox *>(editor)->currentText()
                                          : static_cast<QLineEdit *>(editor)->text();
    model->setData(index, text, Qt::EditRole);
}

void addRowOperationCell(QObject *receiver, QTableWidget *table, int row, int column)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        const char *icon;
        const char *tip;
    } buttons[] = {{":/res/up.ico", "up"}, {":/res/delete.ico", "delete"}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QIcon(QString::fromLatin1(b.icon)), QString(), cell);
        button->setToolTip(QString::fromLatin1(b.tip));
        QObject::connect(button, SIGNAL(clicked()), receiver, SLOT(btnClicked()));
        layout->addWidget(button);
    }
    table->setCellWidget(row, column, cell);
}

namespace {

EditorCell cellAtTopLeft(QWidget *widget)
{
    EditorCell cell;
    QWidget *viewport = widget ? widget->parentWidget() : nullptr;
    cell.view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    if (!cell.view)
        return cell;
    QPoint point = widget->mapTo(viewport, QPoint(0, 0));
    cell.index = cell.view->indexAt(point);
    return cell;
}

} // namespace

EditorCell comboEditorCell(QObject *sender)
{
    auto *combo = qobject_cast<QComboBox *>(sender);
    return combo ? cellAtTopLeft(combo) : EditorCell{};
}

EditorCell buttonEditorCell(QObject *sender, QString *action)
{
    auto *button = qobject_cast<QPushButton *>(sender);
    if (!button)
        return {};
    if (action)
        *action = button->toolTip();
    return cellAtTopLeft(button->parentWidget());
}
