#pragma once
// The clerk's click on a tick box: the mouse on its tick, through Qt's own
// click, which setChecked from code does not take.
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

namespace cd::test {

inline void clickTick(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect tick = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, tick.center());
}

} // namespace cd::test
