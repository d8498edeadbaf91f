/*
 * Edit form of one appraisal. The constructor lays out a two-column grid, shows the employee's
 * code and name read-only, binds the other boxes to RTest members through m_binding, then calls
 * Start. The type, period and grade choices take their entries from TTestSet::PickListLabels by
 * position, the same labels the list window and option frame use. New records start from
 * PickEmployeeInto, which fills in the employee and dates Testday; saving needs a type.
 */
#include "hr/forms/TTestEditFrm.h"

#include "hr/forms/TTestListFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QIntValidator>

TTestEditFrm::TTestEditFrm(const RTest& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("TestEditFrm"), 41, 40}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("考核"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("tests"));
    TRecordBinding<RTest>& bind = m_binding;
    const QStringList& labels = TTestSet::PickListLabels();
    // Looks up a pick list by its label each time it is called.
    const auto choices = [](const QString& label) { return PickLists().ChoicesByLabel(label); };
    // Show, unlike Bind, only displays the member: code and name come from the picker and are not
    // edited here.
    bind.Show(grid.Add(QStringLiteral("工号"), grid.Line("edtCode1", 0, true)), &RTest::EmpCode);
    bind.Show(grid.Add(QStringLiteral("职员"), grid.Line("edtName1", 0, true)), &RTest::EmpName);
    bind.Bind(grid.Add(QStringLiteral("考核日期"), grid.Date("dtTestday1")), &RTest::Testday);
    // The type box is kept so it can be made required below.
    TqmComboBox* type =
        grid.Add(QStringLiteral("考核类别"), grid.Choice("cbTesType1", choices(labels.at(0)), "TesType"));
    bind.Bind(type, &RTest::TesType);
    // Labels are taken by position: 0 for the type, 2 for the period, 1 for the grade, as in the
    // list window's criteria.
    bind.Bind(grid.Add(QStringLiteral("考核期间"), grid.Choice("cbTesTerm1", choices(labels.at(2)), "TesTerm")),
              &RTest::TesTerm);
    bind.Bind(grid.Add(QStringLiteral("考核等级"), grid.Choice("cbTesgrade1", choices(labels.at(1)), "Tesgrade")),
              &RTest::Tesgrade);
    TqmEdit* mark = grid.Add(QStringLiteral("考核成绩"), grid.Line("edtTesmark1", 9));
    // QIntValidator admits whole numbers only, so a score with a fraction can't be typed.
    mark->setValidator(new QIntValidator(mark));
    bind.Bind(mark, &RTest::Tesmark);
    bind.Bind(grid.Add(QStringLiteral("考核人"),
                       grid.Choice("cbTesman1", PickLists().ChoicesByIndex(TPickListSet::Approvers), "Tesman")),
              &RTest::Tesman);
    bind.Bind(grid.Add(QStringLiteral("考核评价"), grid.Memo("memTesOpinion1"), true), &RTest::TesOpinion);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Text("edtTesnote1", "Tesnote"), true), &RTest::Tesnote);
    // Saving is refused with this message while the type is empty.
    AddRequired(type, QStringLiteral("类别必须填写"));
    Start();
}

QString TTestEditFrm::RecordCaption() const
{
    return QStringLiteral("考核:%1").arg(m_record.EmpName);
}

bool TTestEditFrm::PickNewRecord(RTest& record, QWidget* parent)
{
    // Testday is the one member besides the employee that the picker sets.
    return PickEmployeeInto(record, {&RTest::Testday}, parent);
}

bool TTestEditFrm::PrepareNewRecord()
{
    // Picks straight into m_record, not into a copy as TTrainEditFrm does.
    return PickNewRecord(m_record, this);
}

void TTestEditFrm::OpenList()
{
    ShowModuleWindow<TTestListFrm>();
}
