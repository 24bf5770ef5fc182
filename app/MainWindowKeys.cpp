#include "app/MainWindowKeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/MainWindow.h"
#include "document/MdiChild.h"

namespace {

// Translates in the MainWindow context, the one the QT_TRANSLATE_NOOP entries below are marked
// with; under another context their translations would not be found.
QString text(const char *source)
{
    return QCoreApplication::translate("MainWindow", source);
}

QAction *command(MainWindow *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

// A toggle's tool tip and status tip while it is off and while it is on.
struct ToggleTips {
    const char *action;
    const char *offTip;
    const char *offStatus;
    const char *onTip;
    const char *onStatus;
};

// The strings are stored untranslated and pass through text() at each refresh, so the table does
// not depend on a translator being installed when it is initialised.
const ToggleTips kToggleTips[] = {
    {"actAnalyse", QT_TRANSLATE_NOOP("MainWindow", "开始分析"),
     QT_TRANSLATE_NOOP("MainWindow", "开始分析数据"), QT_TRANSLATE_NOOP("MainWindow", "结束分析"),
     QT_TRANSLATE_NOOP("MainWindow", "结束分析，回到数据输入")},
    {"actMark", QT_TRANSLATE_NOOP("MainWindow", "显示所有标注"),
     QT_TRANSLATE_NOOP("MainWindow", "显示所有标注"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏所有标注"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏所有标注")},
    {"actDisplace", QT_TRANSLATE_NOOP("MainWindow", "显示位移"),
     QT_TRANSLATE_NOOP("MainWindow", "显示位移图形"), QT_TRANSLATE_NOOP("MainWindow", "隐藏位移"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏位移图形")},
    {"actMoment", QT_TRANSLATE_NOOP("MainWindow", "显示弯矩"),
     QT_TRANSLATE_NOOP("MainWindow", "显示弯矩图形"), QT_TRANSLATE_NOOP("MainWindow", "隐藏弯矩"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏弯矩图形")},
    {"actShear", QT_TRANSLATE_NOOP("MainWindow", "显示剪力"),
     QT_TRANSLATE_NOOP("MainWindow", "显示剪力图形"), QT_TRANSLATE_NOOP("MainWindow", "隐藏剪力"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏剪力图形")},
    {"actForce", QT_TRANSLATE_NOOP("MainWindow", "显示轴力"),
     QT_TRANSLATE_NOOP("MainWindow", "显示轴力图形"), QT_TRANSLATE_NOOP("MainWindow", "隐藏轴力"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏轴力图形")},
    {"actReact", QT_TRANSLATE_NOOP("MainWindow", "显示反力"),
     QT_TRANSLATE_NOOP("MainWindow", "显示反力图形"), QT_TRANSLATE_NOOP("MainWindow", "隐藏反力"),
     QT_TRANSLATE_NOOP("MainWindow", "隐藏反力图形")},
};

void addFitCommand(MainWindow *window)
{
    // The window is the parent, which gives it ownership and also lets command() find the action
    // later by the name actFit.
    auto *fit = new QAction(QIcon(QStringLiteral(":/res/fit.ico")), text("适应窗口"), window);
    fit->setObjectName(QStringLiteral("actFit"));
    fit->setToolTip(text("适应窗口"));
    fit->setStatusTip(text("缩放并移动图形，使其完整显示在窗口内"));
    fit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_0));
    fit->setEnabled(false);
    // The document is looked up when the command fires, so it acts on the one active then, not the
    // one active at setup.
    QObject::connect(fit, &QAction::triggered, window, [window] {
        if (MdiChild *document = window->activeDocument())
            document->fitToWindow();
    });
    if (auto *view = window->findChild<QMenu *>(QStringLiteral("menu_5"))) {
        view->addSeparator();
        view->addAction(fit);
    }
    if (auto *bar = window->findChild<QToolBar *>(QStringLiteral("toolBar"))) {
        // After the result views, before the separator that ends them.
        const QList<QAction *> actions = bar->actions();
        // With actReact at index 4 of 8 tools, the command goes before actions[5]. When actReact
        // is last or absent (index -1), the null position appends it at the end of the bar.
        const int at = actions.indexOf(command(window, "actReact"));
        bar->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, fit);
    }
}

} // namespace

void setupCommandKeys(MainWindow *window)
{
    const struct {
        const char *menu;
        const char *title;
    } menus[] = {
        {"menu", QT_TRANSLATE_NOOP("MainWindow", "文件(&F)")},
        {"menuEdit", QT_TRANSLATE_NOOP("MainWindow", "编辑(&E)")},
        {"menu_2", QT_TRANSLATE_NOOP("MainWindow", "数据(&D)")},
        {"menu_3", QT_TRANSLATE_NOOP("MainWindow", "结果(&R)")},
        {"menu_5", QT_TRANSLATE_NOOP("MainWindow", "查询(&V)")},
        {"menu_4", QT_TRANSLATE_NOOP("MainWindow", "设置(&S)")},
        {"menuHelp", QT_TRANSLATE_NOOP("MainWindow", "帮助(&H)")},
    };
    for (const auto &m : menus) {
        if (auto *menu = window->findChild<QMenu *>(QLatin1String(m.menu)))
            menu->setTitle(text(m.title));
    }

    // None of these takes a key of the undo and redo commands (Ctrl+Z,
    // Ctrl+Shift+Z, Ctrl+Y) or of the file commands.
    const struct {
        const char *action;
        QKeySequence key;
    } keys[] = {
        {"actSaveAs", QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S)},
        {"actBase", QKeySequence(Qt::Key_F3)},
        {"actAction", QKeySequence(Qt::Key_F4)},
        {"actAnalyse", QKeySequence(Qt::Key_F5)},
        {"actMark", QKeySequence(Qt::CTRL + Qt::Key_L)},
        {"actDisplace", QKeySequence(Qt::CTRL + Qt::Key_1)},
        {"actMoment", QKeySequence(Qt::CTRL + Qt::Key_2)},
        {"actShear", QKeySequence(Qt::CTRL + Qt::Key_3)},
        {"actForce", QKeySequence(Qt::CTRL + Qt::Key_4)},
        {"actReact", QKeySequence(Qt::CTRL + Qt::Key_5)},
        {"actDock", QKeySequence(Qt::Key_F9)},
    };
    for (const auto &k : keys) {
        if (QAction *action = command(window, k.action))
            action->setShortcut(k.key);
    }
    addFitCommand(window);
}

void refreshCommandTips(MainWindow *window, const MdiChild *document)
{
    for (const ToggleTips &t : kToggleTips) {
        QAction *action = command(window, t.action);
        if (!action)
            continue;
        // The checked states have to be set before this call, as the tips are chosen from the
        // state the action has now.
        const bool on = action->isChecked();
        action->setToolTip(text(on ? t.onTip : t.offTip));
        action->setStatusTip(text(on ? t.onStatus : t.offStatus));
    }
    if (QAction *fit = command(window, "actFit"))
        fit->setEnabled(document != nullptr);
}
