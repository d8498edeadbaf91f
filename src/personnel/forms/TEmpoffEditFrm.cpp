#include "personnel/forms/TEmpoffEditFrm.h"

#include "data/TQmError.h"
#include "personnel/TEmpoffSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TEmpoffListFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmMemo.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>

TEmpoffEditFrm::ListOperations TEmpoffEditFrm::OperationsCarrying(TEmpoffSet& store, QObject* listWindow,
                                                                  REmpjout* dimission)
{
    return TEmponEditFrm::OperationsOn(
        store, listWindow,
        [dimission](TEmpoffSet& s, REmployee& e, REmpjoin& j, REmpimgs& i) { s.ReadRecords(e, j, i, *dimission); },
        [dimission](TEmpoffSet& s, REmployee& e, REmpjoin& j, REmpimgs& i) {
            return s.SaveRecord(e, j, *dimission, i);
        },
        [&store](const REmployee& e, const REmpjoin&) { return store.DeleteRecord(e); });
}

TEmpoffEditFrm::TEmpoffEditFrm(TEmpoffSet* store, QObject* listWindow, QWidget* parent)
    : TEmponEditFrm(store ? OperationsCarrying(*store, listWindow, &m_dimission) : ListOperations{}, parent)
{
    setObjectName(QStringLiteral("EmpoffEditFrm"));
    for (const char* name : {"NewAction1", "PersonnelAction1"})
        ToolAction(QLatin1String(name))->setVisible(false);

    auto* page = new QWidget(Tabs());
    page->setObjectName(QStringLiteral("DimissionPage1"));
    TFormGrid f(page, 3, QStringLiteral("empjout"));
    TqmDateTimePicker* disdate = f.Add(QStringLiteral("离职日期"), f.Date("edtDisdate1"));
    m_dimissionFields.Bind(disdate, &REmpjout::Disdate);
    TqmComboBox* distype =
        f.Add(QStringLiteral("离职原因"), f.PickList("edtDistype1", QStringLiteral("离职类型"), "Distype"));
    m_dimissionFields.BindTrimmed(distype, &REmpjout::Distype);
    TqmComboBox* disman = f.Add(QStringLiteral("批准人"), f.PickList("edtDisman1", QString(), "Disman"));
    m_dimissionFields.BindTrimmed(disman, &REmpjout::Disman);
    TqmMemo* dismarks = f.Add(QStringLiteral("离职描述"), f.Memo("edtDismarks1"), true);
    m_dimissionFields.Bind(dismarks, &REmpjout::Dismarks);
    Tabs()->insertTab(0, page, QStringLiteral("离职信息"));
    Tabs()->setCurrentIndex(0);
    if (QWidget* pay = Tabs()->findChild<QWidget*>(QStringLiteral("PayPage1")))
        Tabs()->removeTab(Tabs()->indexOf(pay));
    // The page came after the change tracking of the profile was set up.
    ConnectGuarded(disdate, &QDateTimeEdit::dateTimeChanged, this, [this] { MarkModified(); });
    for (TqmComboBox* box : {distype, disman})
        ConnectGuarded(box, &QComboBox::currentTextChanged, this, [this] { MarkModified(); });
    ConnectGuarded(dismarks, &QPlainTextEdit::textChanged, this, [this] { MarkModified(); });
    AddRequired(distype, QStringLiteral("离职原因必须填写"));
    ShowRecord();
}

void TEmpoffEditFrm::LoadRecords(const REmployee& employee, const REmpjoin& employment, const REmpimgs& images,
                                 const REmpjout& dimission)
{
    m_dimission = dimission;
    TEmponEditFrm::LoadRecords(employee, employment, images);
}

void TEmpoffEditFrm::RecordToControls()
{
    TEmponEditFrm::RecordToControls();
    m_dimissionFields.ToControls(m_dimission);
}

void TEmpoffEditFrm::ControlsToRecord()
{
    TEmponEditFrm::ControlsToRecord();
    m_dimissionFields.ToRecord(m_dimission);
}

// A departed person's 档案号 is saved as it stands: no question about another holder.
bool TEmpoffEditFrm::StoreRecord()
{
    return TPersonRecordsEditFrm::StoreRecord();
}

bool TEmpoffEditFrm::SaveByKey()
{
    return SaveInOwnStore<TEmpoffSet>([this](TEmpoffSet& set, REmployee& e, REmpjoin& j, REmpimgs& i) {
        return set.SaveRecord(e, j, m_dimission, i);
    });
}

bool TEmpoffEditFrm::FetchNeighbour(int direction)
{
    REmployee e;
    REmpjoin j;
    REmpimgs i;
    REmpjout d;
    if (!TEmpoffSet::FetchDeparted(m_employee.Id, direction == 2 ? -1 : direction, e, j, i, d))
        return false;
    m_employee = e;
    m_record = j;
    m_images = i;
    m_dimission = d;
    return true;
}

void TEmpoffEditFrm::OpenList()
{
    ShowModuleWindow<TEmpoffListFrm>();
}

void TEmpoffEditFrm::PrintRecord()
{
    PrintCard(17, TEmpoffSet::FillPrintSets); // the departed card, as the profile's
}
