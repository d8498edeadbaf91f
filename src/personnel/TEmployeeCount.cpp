#include "personnel/TEmployeeCount.h"

#include "personnel/TAgecountSet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmponSet.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {
const QString kAge = QStringLiteral("Age");
const QString kDeptPath = QStringLiteral("DutyDeptPath");
const QString kDeptCode = QStringLiteral("DutyDeptId");
} // namespace

TEmployeeCount::TEmployeeCount()
{
    m_key = AddFieldDef(TFieldKind::WideString, QStringLiteral("ItmCde"), 50, false);
    m_item = AddFieldDef(TFieldKind::WideString, QStringLiteral("Itm"), 50, true, QStringLiteral("项目"));
    m_count = AddField(TFieldKind::Integer, QStringLiteral("Cnt"), true, QStringLiteral("人数"));
    m_rate = AddFieldDef(TFieldKind::WideString, QStringLiteral("Rate"), 50, true, QStringLiteral("比例"));
    m_rate->SetRightAligned(true);
    CreateDataSet();
}

void TEmployeeCount::SetSourceSet(TEmponSet* source)
{
    m_items.clear();
    m_source = source;
    if (!source)
        return;
    for (const char* name : {"Sex", "IsMry"})
        Register(QLatin1String(name));
    Register(kDeptPath, kDeptCode);
    for (const char* name : {"DutyName", "Folk", "Diploma", "Degree", "Party", "JobTitle", "Native", "ComeFrom",
                             "Specialty", "EmployType"})
        Register(QLatin1String(name));
    Register(kAge);
}

void TEmployeeCount::Register(const QString& fieldName, const QString& keyName)
{
    const TDataSet& ds = m_source->DataSet();
    QString label;
    if (const TField* f = ds.FindField(fieldName))
        label = f->DisplayLabel();
    else if (fieldName == kDeptPath)
        label = QStringLiteral("所在部门"); // the path is looked up from the code
    m_items.append({label, fieldName, keyName.isEmpty() ? fieldName : keyName});
}

void TEmployeeCount::ListItems(QStringList& list) const
{
    list.clear();
    for (const RItem& item : m_items)
        if (!item.AlName.isEmpty())
            list.append(item.AlName);
}

QString TEmployeeCount::RateText(int count, int total)
{
    const double rate = total > 0 ? double(count) / total * 100.0 : 0.0;
    return QString::number(rate, 'f', 2) + QLatin1Char('%');
}

void TEmployeeCount::CountBy(const QString& label)
{
    const auto found =
        std::find_if(m_items.cbegin(), m_items.cend(), [&label](const RItem& item) { return item.AlName == label; });
    if (found == m_items.cend() || !m_source)
        return;
    const RItem item = *found;
    TDataSet& result = DataSet();
    result.DisableControls();
    result.Close();
    result.CreateDataSet();
    m_item->SetDisplayLabel(item.AlName);
    const TField* age = m_source->DataSet().FindField(kAge);
    if (age && label == age->DisplayLabel())
        CountAgeBrackets();
    else
        CountGroups(item);
    const int total = m_source->DataSet().RecordCount();
    for (int row = 0; row < result.RecordCount(); ++row)
        result.SetValue(row, m_rate->Index(), RateText(result.Value(row, m_count->Index()).toInt(), total));
    result.First();
    result.EnableControls();
}

void TEmployeeCount::CountGroups(const RItem& item)
{
    const TDataSet& source = m_source->DataSet();
    const int keyField = source.FieldByName(item.FldCode)->Index();
    const TField* shown = source.FindField(item.FldName);
    const bool deptPath = !shown && item.FldName == kDeptPath;
    // One pass: the groups in the order met, found again through their key.
    QHash<QString, int> groupOf;
    QList<QString> keys;
    QList<QString> texts;
    QList<int> counts;
    for (int row = 0; row < source.RecordCount(); ++row) {
        const QString key = source.Value(row, keyField).toString();
        auto it = groupOf.constFind(key);
        if (it == groupOf.cend()) {
            const QString text = shown      ? shown->DisplayText(source.Value(row, shown->Index()))
                                 : deptPath ? Departments().PathOf(key)
                                            : key;
            it = groupOf.insert(key, int(keys.size()));
            keys.append(key);
            texts.append(text);
            counts.append(0);
        }
        ++counts[*it];
    }
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setNumericMode(false);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return collator.compare(keys[a], keys[b]) < 0; });
    TDataSet& result = DataSet();
    for (int group : order) {
        result.Append();
        m_key->SetValue(keys[group]);
        m_item->SetValue(texts[group]);
        m_count->SetValue(counts[group]);
        result.Post();
    }
}

void TEmployeeCount::CountAgeBrackets()
{
    TAgecountSet brackets(&m_source->Database());
    brackets.OpenAll();
    brackets.CountAges(*m_source);
    const TDataSet& rows = brackets.DataSet();
    const int name = brackets.FieldByName(QStringLiteral("ItemName"))->Index();
    const int qty = brackets.FieldByName(QStringLiteral("Qty"))->Index();
    TDataSet& result = DataSet();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        result.Append();
        m_item->SetValue(rows.Value(row, name));
        m_count->SetValue(rows.Value(row, qty).toInt());
        result.Post();
    }
}
