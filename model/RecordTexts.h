#pragma once

#include <QString>

// The words for the codes of the project records, the same wherever a
// record is shown: the input dialogs, the overview and the calculation
// report.

// "抗滑桩" for a single row; otherwise "前桩", "后桩" or "连梁".
QString memberText(bool doubleRow, short object);
// "自由", "固定", otherwise "铰接".
QString supportText(short support);
// "矩形", "三角形", otherwise "梯形".
QString distributionText(short shape);
// "采用Es值相互作用", otherwise "采用K值各自独立".
QString interactionText(short interact);
