/*
 * Builds the search panel of the departed register. A strip of dimission criteria is bound through
 * TCriteriaFields to an owned TEmpoffWhere, and it sits above a TFinderFra that holds the person
 * criteria. The finder's own search is routed to Search(), which hands both criteria to OnSearch.
 * Both criteria are emptied together, by the finder's reset button or by ResetCriteria.
 */
#include "personnel/forms/TEmpoffFinderFra.h"

#include "personnel/TEmpoffWhere.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TFinderFra.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEmpoffFinderFra::TEmpoffFinderFra(QWidget* parent)
    : QFrame(parent), m_dimission(std::make_unique<TEmpoffWhere>()), m_person(new TFinderFra(this))
{
    setObjectName(QStringLiteral("EmpoffFinderFra1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("DimissionPanel1"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 4, 6, 0);
    TCriteriaFields fields(strip, *m_dimission);
    row->addWidget(new QLabel(QStringLiteral("离职日期"), strip));
    row->addWidget(fields.Date("DisDate1", "edtDisDate1"));
    row->addWidget(new QLabel(QStringLiteral("至"), strip));
    row->addWidget(fields.Date("DisDate2", "edtDisDate2"));
    row->addWidget(new QLabel(QStringLiteral("离职原因"), strip));
    row->addWidget(fields.Choice("DisType", PickLists().ChoicesByLabel(QStringLiteral("离职类型")), "cbDisType1"));
    row->addWidget(new QLabel(QStringLiteral("离职叙述"), strip));
    row->addWidget(fields.Text("Dismarks", "edtDismarks1"), 1);
    layout->addWidget(strip);
    layout->addWidget(m_person);
    // The finder's criteria argument is dropped here. Search reads m_person->Criteria() itself, so
    // the dimission and person criteria always go out as a pair.
    m_person->OnSearch = [this](TEmponWhere&) { Search(); };
    // The reset button is found by object name. If the finder has no child called btnReset1, that
    // button leaves the dimission criteria as they are.
    if (auto* reset = m_person->findChild<QPushButton*>(QStringLiteral("btnReset1")))
        ConnectGuarded(reset, &QPushButton::clicked, this, [this] { m_dimission->Reset(); });
}

TEmpoffFinderFra::~TEmpoffFinderFra() = default;

TEmponWhere& TEmpoffFinderFra::Person() const
{
    return m_person->Criteria();
}

void TEmpoffFinderFra::Search()
{
    // Without an OnSearch installed, searching does nothing.
    if (OnSearch)
        OnSearch(*m_dimission, m_person->Criteria());
}

void TEmpoffFinderFra::ResetCriteria()
{
    m_dimission->Reset();
    m_person->ResetCriteria();
}
