#include "data/TRecordSet.h"

#include "data/ApplicationWide.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"

#include <QSqlError>
#include <QSqlQuery>

TRecordSet& SharedRecordSet()
{
    return ApplicationWide<TRecordSet>();
}

TRecordSet::TRecordSet(TDatabase* db) : m_db(db ? db : &AppDatabase()), m_dataSet(std::make_unique<TDataSet>()) {}

TRecordSet::~TRecordSet() = default;

TField* TRecordSet::AddField(TFieldKind kind, const QString& name, int size, bool visible, const QString& label)
{
    return m_dataSet->AddField(kind, name, size, visible, label);
}

int TRecordSet::OpenSql(const QString& sql, const TDBParameters& params)
{
    m_dataSet->Close();
    m_sqlText = sql;
    m_params = params;
    try {
        QSqlQuery query = m_db->OpenQuery(sql, params);
        m_dataSet->LoadFromQuery(query);
    } catch (const TQmError& e) {
        // The cause in words; the driver's text and the statement in the details.
        ShowError(TQmError::WithDetails(QStringLiteral("读取数据失败: ") + e.Message(),
                                        e.Details().isEmpty() ? sql : e.Details()));
        m_dataSet->Close();
        throw TQmError::Abort(QStringLiteral("数据集没有打开"));
    }
    return m_dataSet->RecordCount();
}

QString TRecordSet::JoinValues(const QString& fieldName, const QString& separator)
{
    if (!m_dataSet->Active() || m_dataSet->IsEmpty())
        return {};
    const TField* field = m_dataSet->FieldByName(fieldName);
    QStringList values;
    for (m_dataSet->First(); !m_dataSet->Eof(); m_dataSet->Next())
        values << field->AsString();
    return values.join(separator);
}

void TRecordSet::DeleteCurrent()
{
    if (m_dataSet->Active() && !m_dataSet->IsEmpty())
        m_dataSet->Delete();
}

void TRecordSet::DeleteAll()
{
    m_dataSet->DeleteAll();
}
