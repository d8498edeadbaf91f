#include "hr/forms/TTestEditFrm.h"

#include "data/ValueText.h"
#include "hr/forms/TTestListFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>

TTestEditFrm::TTestEditFrm(const RTest& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("TestEditFrm"), 41, 40}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("考核"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("tests"));
    const QStringList& labels = TTestSet::PickListLabels();
    const auto choices = [](const QString& label) { return PickLists().ChoicesByLabel(label); };
    m_code = grid.Add(QStringLiteral("工号"), grid.Line("edtCode1", 0, true));
    m_name = grid.Add(QStringLiteral("职员"), grid.Line("edtName1", 0, true));
    m_testday = grid.Add(QStringLiteral("考核日期"), grid.Date("dtTestday1"));
    m_type = grid.Add(QStringLiteral("考核类别"), grid.Choice("cbTesType1", choices(labels.at(0)), "TesType"));
    m_term = grid.Add(QStringLiteral("考核期间"), grid.Choice("cbTesTerm1", choices(labels.at(2)), "TesTerm"));
    m_grade = grid.Add(QStringLiteral("考核等级"), grid.Choice("cbTesgrade1", choices(labels.at(1)), "Tesgrade"));
    m_mark = grid.Add(QStringLiteral("考核成绩"), grid.Line("edtTesmark1", 9));
    m_mark->setValidator(new QIntValidator(m_mark));
    m_tesman = grid.Add(QStringLiteral("考核人"),
                        grid.Choice("cbTesman1", PickLists().ChoicesByIndex(TPickListSet::Approvers), "Tesman"));
    m_opinion = grid.Add(QStringLiteral("考核评价"), grid.Memo("memTesOpinion1"), true);
    m_note = grid.Add(QStringLiteral("备注"), grid.Text("edtTesnote1", "Tesnote"), true);
    AddRequired(m_type, QStringLiteral("类别必须填写"));
    Start();
}

void TTestEditFrm::RecordToControls()
{
    m_code->setText(m_record.EmpCode);
    m_name->setText(m_record.EmpName);
    m_testday->SetAsDate(m_record.Testday);
    m_type->setCurrentText(m_record.TesType);
    m_term->setCurrentText(m_record.TesTerm);
    m_grade->setCurrentText(m_record.Tesgrade);
    m_mark->setText(QString::number(m_record.Tesmark));
    m_tesman->setCurrentText(m_record.Tesman);
    m_opinion->setPlainText(m_record.TesOpinion);
    m_note->setText(m_record.Tesnote);
}

void TTestEditFrm::ControlsToRecord()
{
    m_record.Testday = m_testday->AsDate();
    m_record.TesType = m_type->currentText();
    m_record.TesTerm = m_term->currentText();
    m_record.Tesgrade = m_grade->currentText();
    m_record.Tesmark = m_mark->text().trimmed().isEmpty() ? 0 : ParseInteger(m_mark->text().trimmed());
    m_record.Tesman = m_tesman->currentText();
    m_record.TesOpinion = m_opinion->toPlainText();
    m_record.Tesnote = m_note->text();
}

QString TTestEditFrm::RecordCaption() const
{
    return QStringLiteral("考核:%1").arg(m_record.EmpName);
}

bool TTestEditFrm::PrepareNewRecord()
{
    RTest fresh;
    if (!PickEmployeeInto(fresh, this))
        return false;
    fresh.Testday = QDate::currentDate();
    m_record = fresh;
    return true;
}

void TTestEditFrm::OpenList()
{
    ShowModuleWindow<TTestListFrm>();
}
