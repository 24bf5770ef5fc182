#include "dialogs/InputRows.h"

#include <QObject>

#include "dialogs/Delegates.h"
#include "dialogs/RowCodes.h"

namespace {

std::optional<QString> circleOnly(const PileData &p, double size)
{
    // An empty optional means that the size does not apply to the section. The row itself remains,
    // so the places of the rows are the same for both shapes.
    return p.Shape_shp == Circle ? std::optional<QString>(f1(size)) : std::nullopt;
}

std::optional<QString> rectangleOnly(const PileData &p, double size)
{
    // Tests for Circle, just as the shape row does, so any other shape counts as rectangular in
    // both.
    return p.Shape_shp == Circle ? std::nullopt : std::optional<QString>(f1(size));
}

} // namespace

RowLayout<PileData> pileRows(NumberText number)
{
    return {
        {QObject::tr("桩身长度(m)"), typed(InputRanges::PileLength),
         shown(number, &PileData::Size_length), storeNumber(&PileData::Size_length)},
        {QObject::tr("桩顶距离地面(m)"), typed(InputRanges::TopElevation),
         shown(number, &PileData::Top_elevation), storeNumber(&PileData::Top_elevation)},
        {QObject::tr("混凝土等级"),
         choice(gradeChoices()),
         [](const PileData &p) { return std::optional<QString>(gradeText(p.Proprety_grade)); },
         {},
         [](PileData &p, int index) {
             if (index >= 0 && index < 5)
                 p.Proprety_grade = kGrades[index];
             return true;
         }},
        {QObject::tr("桩身截面形式"),
         choice(sectionChoices()),
         [](const PileData &p) {
             return std::optional<QString>(p.Shape_shp == Circle ? QObject::tr("圆形")
                                                                 : QObject::tr("矩形"));
         },
         {},
         [](PileData &p, int index) {
             if (index == 0)
                 p.Shape_shp = Circle;
             else if (index == 1)
                 p.Shape_shp = RectangleSection;
             return true;
         }},
        {QObject::tr("桩身直径(m)"), typed(InputRanges::SectionSize),
         [](const PileData &p) { return circleOnly(p, p.Size_diameter); },
         storeSize(&PileData::Size_diameter)},
        {QObject::tr("桩截面高度(m)"), typed(InputRanges::SectionSize),
         [](const PileData &p) { return rectangleOnly(p, p.Size_height); },
         storeSize(&PileData::Size_height)},
        {QObject::tr("桩截面宽度(m)"), typed(InputRanges::SectionSize),
         [](const PileData &p) { return rectangleOnly(p, p.Size_width); },
         storeSize(&PileData::Size_width)},
        {QObject::tr("桩底支承条件"),
         choice(supportChoices()),
         [](const PileData &p) { return std::optional<QString>(supportText(p.Proprety_support)); },
         {},
         [](PileData &p, int index) {
             if (index >= 0 && index < 3)
                 p.Proprety_support = kSupports[index];
             return true;
         }},
    };
}

RowLayout<LinkBeamData> linkBeamRows(NumberText number)
{
    return {
        {QObject::tr("连梁高度(m)"), typed(InputRanges::SectionSize),
         shown(number, &LinkBeamData::Size_height), storeSize(&LinkBeamData::Size_height)},
        {QObject::tr("连梁宽度(m)"), typed(InputRanges::SectionSize),
         shown(number, &LinkBeamData::Size_width), storeSize(&LinkBeamData::Size_width)},
        {QObject::tr("连梁混凝土等级"),
         choice(gradeChoices()),
         [](const LinkBeamData &l) { return std::optional<QString>(gradeText(l.Proprety_grade)); },
         {},
         [](LinkBeamData &l, int index) {
             if (index >= 0 && index < 5)
                 l.Proprety_grade = kGrades[index];
             return true;
         }},
    };
}

RowEditor pileTreeEditor(int code)
{
    // Places count from 1, rows from 0. A place of 0 gives -1, which wraps to a huge unsigned
    // number and fails the size tests below, giving an empty editor.
    const std::size_t place = std::size_t(rowPlace(code) - 1);
    switch (rowGroup(code)) {
    case PileGroup:
    case BackPileGroup: {
        // The number format affects the shown text and not the editor, so either one would do
        // here.
        const RowLayout<PileData> rows = pileRows(f1);
        return place < rows.size() ? rows[place].editor : RowEditor();
    }
    case LinkBeamGroup: {
        const RowLayout<LinkBeamData> rows = linkBeamRows(f1);
        return place < rows.size() ? rows[place].editor : RowEditor();
    }
    default: return {};
    }
}
