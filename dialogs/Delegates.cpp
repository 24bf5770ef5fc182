#include "dialogs/Delegates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>

#include "dialogs/DialogSupport.h"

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
    edit->setToolTip(allowedText(pattern));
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

QString allowedText(const QString &pattern)
{
    static const struct {
        const QString *pattern;
        const char *text;
    } hints[] = {
        {&Pattern::V1, QT_TRANSLATE_NOOP("Pattern", "名称不可含控制字符")},
        {&Pattern::V2, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 100，最多一位小数")},
        {&Pattern::V3, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 99999.9，最多一位小数")},
        {&Pattern::V4, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 2，最多一位小数")},
        {&Pattern::V5, QT_TRANSLATE_NOOP("Pattern", "允许 0.1 到 20，最多一位小数")},
        {&Pattern::V6, QT_TRANSLATE_NOOP("Pattern", "允许 70 到 100 的整数")},
        {&Pattern::V7, QT_TRANSLATE_NOOP("Pattern", "允许 0.1 到 100，最多一位小数")},
        {&Pattern::V8, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 50，最多一位小数")},
        {&Pattern::V9, QT_TRANSLATE_NOOP("Pattern", "允许 -100 到 100，最多一位小数")},
        {&Pattern::V10, QT_TRANSLATE_NOOP("Pattern", "允许 0.1 到 10，最多一位小数")},
        {&Pattern::V11, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 999.9，最多一位小数")},
        {&Pattern::V12, QT_TRANSLATE_NOOP("Pattern", "允许 1 到 500 的整数")},
        {&Pattern::V13, QT_TRANSLATE_NOOP("Pattern", "允许 0 到 89.9，最多一位小数")},
        {&Pattern::V14, QT_TRANSLATE_NOOP("Pattern", "允许 -999.9 到 999.9，最多一位小数")},
    };
    for (const auto &hint : hints) {
        if (*hint.pattern == pattern && !pattern.isEmpty())
            return QCoreApplication::translate("Pattern", hint.text);
    }
    return QString();
}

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

bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    auto *edit = qobject_cast<QLineEdit *>(object);
    const bool refused = edit && !edit->hasAcceptableInput();
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool commitKey = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if ((commitKey || tabKey) && refused) {
            showRefusedValue(edit);
            return true;
        }
        auto *view = editor->parentWidget()
                         ? qobject_cast<QAbstractItemView *>(editor->parentWidget()->parentWidget())
                         : nullptr;
        if (tabKey && view) {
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

ComboBoxDelegate::ComboBoxDelegate(const QStringList &choices, QObject *parent)
    : CellDelegate(parent), items(choices)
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

DataLimitDelegate::DataLimitDelegate(const QString &valuePattern, QObject *parent)
    : CellDelegate(parent), pattern(valuePattern)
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

SpinDelegate::SpinDelegate(int lowest, int highest, QObject *commitReceiver)
    : CellDelegate(commitReceiver), minimum(lowest), maximum(highest), receiver(commitReceiver)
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
