#include "personnel/forms/TFinderFra.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/RDept.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TDeptTreeFra.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kCollapsed = QStringLiteral("更多▼");
const QString kExpanded = QStringLiteral("精简▲");

} // namespace

TFinderFra::TFinderFra(QWidget* parent) : QFrame(parent), m_criteria(std::make_unique<TEmponWhere>())
{
    setObjectName(QStringLiteral("FinderFra1"));
    TEmponWhere& c = *m_criteria;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    auto edit = [&c](QWidget* parent, const char* name, const QString& field, int width = 0) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->SetDataField(c, field);
        if (width)
            e->setFixedWidth(width);
        return e;
    };
    auto combo = [&c](QWidget* parent, const char* name, const QString& field, const QStringList& choices,
                      int width = 0) {
        auto* b = new TDBComboBox(parent);
        b->setObjectName(QLatin1String(name));
        b->setEditable(true);
        b->addItem(QString());
        b->addItems(choices);
        b->SetDataField(c, field);
        if (width)
            b->setFixedWidth(width);
        return b;
    };
    auto date = [&c](QWidget* parent, const char* name, const QString& field) {
        auto* d = new TDBDateTimeEditEh(parent);
        d->setObjectName(QLatin1String(name));
        d->SetDataField(c, field);
        return d;
    };
    auto pick = [](int position) { return PickLists().ChoicesByIndex(position); };

    // The top strip.
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("TopPanel1"));
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    auto caption = [](QWidget* parent, const QString& text) { return new QLabel(text, parent); };
    top->addWidget(caption(m_top, QStringLiteral("姓名")));
    top->addWidget(edit(m_top, "edtName1", QStringLiteral("Name"), 100));
    top->addWidget(caption(m_top, QStringLiteral("档案号")));
    top->addWidget(edit(m_top, "edtCode1", QStringLiteral("Code"), 100));
    top->addWidget(caption(m_top, QStringLiteral("部门")));
    m_dept = new TqmEdit(m_top);
    m_dept->setObjectName(QStringLiteral("edtDept1"));
    m_dept->setReadOnly(true);
    m_dept->setMinimumWidth(180);
    m_dept->installEventFilter(this);
    top->addWidget(m_dept, 1);
    top->addWidget(caption(m_top, QStringLiteral("职务")));
    top->addWidget(combo(m_top, "cbDuty1", QStringLiteral("Duty"), pick(TPickListSet::Duty), 110));
    auto* find = new QPushButton(QStringLiteral("查找"), m_top);
    find->setObjectName(QStringLiteral("btnFind1"));
    auto* reset = new QPushButton(QStringLiteral("重置"), m_top);
    reset->setObjectName(QStringLiteral("btnReset1"));
    m_expand = new QPushButton(kCollapsed, m_top);
    m_expand->setObjectName(QStringLiteral("btnExpand1"));
    for (QPushButton* b : {find, reset, m_expand}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    layout->addWidget(m_top);

    // The two pages.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto page = [this](const QString& title, const char* name) {
        auto* w = new QWidget(m_pages);
        w->setObjectName(QLatin1String(name));
        m_pages->addTab(w, title);
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        return grid;
    };
    // Places a caption and its controls (joined by small texts) in the next cell of four.
    auto place = [](QGridLayout* grid, int& cell, const QString& text, const QList<QWidget*>& parts) {
        QWidget* host = parts.first()->parentWidget();
        auto* box = new QHBoxLayout;
        box->setSpacing(3);
        for (QWidget* w : parts)
            box->addWidget(w);
        box->addStretch(1);
        grid->addWidget(new QLabel(text, host), cell / 4, (cell % 4) * 2, Qt::AlignRight);
        grid->addLayout(box, cell / 4, (cell % 4) * 2 + 1);
        ++cell;
    };
    auto small = [](QWidget* parent, const QString& text) { return new QLabel(text, parent); };

    QGridLayout* common = page(QStringLiteral("常见"), "TabSheet1");
    QWidget* p1 = common->parentWidget();
    QStringList months, days;
    for (int i = 1; i <= 31; ++i)
        (i <= 12 ? months : days) << QString::number(i);
    days = months + days;
    int cell = 0;
    place(common, cell, QStringLiteral("性别"),
          {combo(p1, "cbSex1", QStringLiteral("Sex"), {QStringLiteral("男"), QStringLiteral("女")}, 110)});
    place(common, cell, QStringLiteral("婚姻"),
          {combo(p1, "cbMarry1", QStringLiteral("Marry"), pick(TPickListSet::Marriage), 110)});
    place(common, cell, QStringLiteral("政治面貌"),
          {combo(p1, "cbParty1", QStringLiteral("Party"), pick(TPickListSet::Party), 110)});
    place(common, cell, QStringLiteral("学历"),
          {combo(p1, "cbDiploma1", QStringLiteral("Diploma"), pick(TPickListSet::Diploma), 110)});
    place(common, cell, QStringLiteral("学位"),
          {combo(p1, "cbDegree1", QStringLiteral("Degree"), pick(TPickListSet::Degree), 110)});
    place(common, cell, QStringLiteral("职称"),
          {combo(p1, "cbJobTitle1", QStringLiteral("JobTitle"), pick(TPickListSet::JobTitle), 110)});
    place(common, cell, QStringLiteral("年龄"),
          {edit(p1, "edtAge1", QStringLiteral("Age1"), 40), small(p1, QStringLiteral("-")),
           edit(p1, "edtAge2", QStringLiteral("Age2"), 40), small(p1, QStringLiteral("岁"))});
    place(common, cell, QStringLiteral("工龄"),
          {edit(p1, "edtWorkAge1", QStringLiteral("WorkAge1"), 40), small(p1, QStringLiteral("-")),
           edit(p1, "edtWorkAge2", QStringLiteral("WorkAge2"), 40), small(p1, QStringLiteral("年"))});
    place(common, cell, QStringLiteral("生日"),
          {combo(p1, "cbBirthMonth1", QStringLiteral("BirthMonth"), months, 50), small(p1, QStringLiteral("月")),
           combo(p1, "cbBirthDay1", QStringLiteral("BirthDay"), days, 50), small(p1, QStringLiteral("日"))});
    place(common, cell, QStringLiteral("聘用来源"),
          {combo(p1, "cbComeFrom1", QStringLiteral("ComeFrom"), pick(TPickListSet::ComeFrom), 110)});
    place(common, cell, QStringLiteral("聘用方式"),
          {combo(p1, "cbEmployType1", QStringLiteral("EmployType"), pick(TPickListSet::EmployType), 110)});
    place(common, cell, QStringLiteral("联系电话"), {edit(p1, "edtTel1", QStringLiteral("Tel"), 110)});
    place(common, cell, QStringLiteral("身份证号"), {edit(p1, "edtIdCode1", QStringLiteral("IdCode"), 150)});
    place(common, cell, QStringLiteral("入职日期"),
          {date(p1, "dtJoindate1", QStringLiteral("Joindate1")), small(p1, QStringLiteral("截止")),
           date(p1, "dtJoindate2", QStringLiteral("Joindate2"))});
    common->setColumnStretch(7, 1);

    QGridLayout* more = page(QStringLiteral("更多"), "TabSheet2");
    QWidget* p2 = more->parentWidget();
    cell = 0;
    place(more, cell, QStringLiteral("民族"),
          {combo(p2, "cbFolk1", QStringLiteral("Folk"), pick(TPickListSet::Folk), 110)});
    place(more, cell, QStringLiteral("籍贯"), {edit(p2, "edtNative1", QStringLiteral("Native"), 110)});
    place(more, cell, QStringLiteral("毕业学校"), {edit(p2, "edtSchool1", QStringLiteral("School"), 150)});
    place(more, cell, QStringLiteral("毕业日期"),
          {date(p2, "dtGraduateDate1", QStringLiteral("GraduateDate1")), small(p2, QStringLiteral("截止")),
           date(p2, "dtGraduateDate2", QStringLiteral("GraduateDate2"))});
    place(more, cell, QStringLiteral("身高"),
          {edit(p2, "edtStature1", QStringLiteral("Stature1"), 45), small(p2, QStringLiteral("到")),
           edit(p2, "edtStature2", QStringLiteral("Stature2"), 45)});
    place(more, cell, QStringLiteral("血型"),
          {combo(p2, "cbBloodtype1", QStringLiteral("Bloodtype"),
                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")}, 110)});
    place(more, cell, QStringLiteral("兵役状况"),
          {combo(p2, "cbMilivice1", QStringLiteral("Milivice"),
                 {QStringLiteral("未服兵役"), QStringLiteral("现役"), QStringLiteral("退役")}, 110)});
    place(more, cell, QStringLiteral("宗教信仰"),
          {combo(p2, "cbReligion1", QStringLiteral("Religion"), TFinderFra::Religions(), 110)});
    place(more, cell, QStringLiteral("工资账号"), {edit(p2, "edtBankId1", QStringLiteral("BankId"), 150)});
    place(more, cell, QStringLiteral("医保账号"), {edit(p2, "edtYiBaoId1", QStringLiteral("YiBaoId"), 150)});
    place(more, cell, QStringLiteral("养老账号"), {edit(p2, "edtYangBaoId1", QStringLiteral("YangBaoId"), 150)});
    more->setColumnStretch(7, 1);
    layout->addWidget(m_pages);

    ConnectGuarded(find, &QPushButton::clicked, this, [this] {
        try {
            Search();
        } catch (const TQmError& e) {
            if (!e.Silent())
                ShowError(e);
        }
    });
    ConnectGuarded(reset, &QPushButton::clicked, this, &TFinderFra::ResetCriteria);
    ConnectGuarded(m_expand, &QPushButton::clicked, this, [this] { SetExpanded(!Expanded()); });
    SetExpanded(false);
}

TFinderFra::~TFinderFra() = default;

QStringList TFinderFra::Religions()
{
    return {QStringLiteral("犹太教"), QStringLiteral("基督教"), QStringLiteral("天主教 "),  QStringLiteral("东正教"),
            QStringLiteral("摩门教"), QStringLiteral("佛教"),   QStringLiteral("伊斯兰教"), QStringLiteral("印度教"),
            QStringLiteral("儒教"),   QStringLiteral("道教")};
}

void TFinderFra::Search()
{
    m_criteria->FlushEdits();
    if (OnSearch)
        OnSearch(*m_criteria);
}

void TFinderFra::ResetCriteria()
{
    m_criteria->Reset();
    m_dept->clear();
}

bool TFinderFra::Expanded() const
{
    return !m_pages->isHidden();
}

void TFinderFra::SetExpanded(bool expanded)
{
    m_pages->setVisible(expanded);
    m_expand->setText(expanded ? kExpanded : kCollapsed);
}

void TFinderFra::SetDepartment(const QString& code)
{
    m_criteria->SetValue(QStringLiteral("DeptId"), code.isEmpty() ? QVariant() : QVariant(code));
    m_dept->setText(code.isEmpty() ? QString() : Departments().PathOf(code));
}

TDeptTreeFra* TFinderFra::DeptDropDown()
{
    if (!m_dropDown) {
        m_dropDown = new TDeptTreeFra(window());
        m_dropDown->hide();
        m_dropDown->OnPick = [this](const RDept& dept) {
            SetDepartment(dept.Code);
            Search();
            return 1;
        };
        m_dropDown->OnClear = [this] {
            SetDepartment(QString());
            Search();
            return true;
        };
    }
    return m_dropDown;
}

void TFinderFra::ShowDeptDropDown()
{
    TDeptTreeFra* drop = DeptDropDown();
    const QPoint at = m_dept->mapTo(window(), QPoint(0, m_dept->height() - 1));
    drop->move(at);
    drop->raise();
    drop->show();
    drop->setFocus();
}

bool TFinderFra::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dept && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)) {
        if (!m_dropDown || m_dropDown->isHidden())
            ShowDeptDropDown();
    }
    return QFrame::eventFilter(watched, event);
}
