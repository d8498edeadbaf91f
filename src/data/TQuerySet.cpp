#include "data/TQuerySet.h"

#include "data/TMessages.h"

void TQuerySet::Reopen(const QString& keyField)
{
    if (!m_dataSet->Active())
        return;
    const TField* key = keyField.isEmpty() ? nullptr : m_dataSet->FindField(keyField);
    const QVariant remembered = key ? key->Value() : QVariant();
    const int position = m_dataSet->RecNo();
    m_dataSet->DisableControls();
    try {
        OpenSql(QString(m_sqlText), TDBParameters(m_params));
    } catch (...) {
        m_dataSet->EnableControls();
        throw;
    }
    if (key && remembered.isValid())
        m_dataSet->Locate(keyField, remembered);
    else if (position >= 0)
        m_dataSet->SetRecNo(position);
    m_dataSet->EnableControls();
}

void TQuerySet::FlushEdits()
{
    const auto state = m_dataSet->GetState();
    if (state == TDataSet::State::Edit || state == TDataSet::State::Insert)
        m_dataSet->FlushEdits();
}

void TQuerySet::PostEdits()
{
    FlushEdits();
    m_dataSet->Post();
}

void TQuerySet::CancelEdits()
{
    m_dataSet->Cancel();
}

double TQuerySet::SumOf(const QString& fieldName)
{
    const TField* field = m_dataSet->FieldByName(fieldName);
    double sum = 0;
    for (int r = 0; r < m_dataSet->RecordCount(); ++r)
        sum += m_dataSet->Value(r, field->Index()).toDouble();
    return sum;
}

bool TQuerySet::EditOrAppend(int id)
{
    TDataSet& ds = *m_dataSet;
    if (!ds.Active())
        ds.CreateDataSet();
    if (id <= 0) {
        ds.Append();
        return true;
    }
    if (!ds.Locate(QStringLiteral("Id"), id)) {
        ShowInfo(QStringLiteral("没有定位到%1").arg(id));
        return false;
    }
    ds.Edit();
    return true;
}
