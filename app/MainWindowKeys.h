#pragma once

class MainWindow;
class MdiChild;

// Keyboard access to the commands: Alt mnemonics of the menus, shortcuts of
// the commands that had none (F5 分析, Ctrl+Shift+S 另存为, Ctrl+1 to Ctrl+5
// the result views, ...), and the 适应窗口 command on the 查询 menu, the tool
// bar and Ctrl+0.
void setupCommandKeys(MainWindow *window);

// The tips of the toggles say what a click does now: 显示 while off, 隐藏 (or
// 结束分析) while on. The 适应窗口 command follows the shown document.
void refreshCommandTips(MainWindow *window, const MdiChild *document);
