#include "reports/TReportExpression.h"

#include "data/TDataSet.h"
#include "data/ValueText.h"
#include "reports/TReportData.h"
#include "reports/TValueFormat.h"

#include <QRegularExpression>
#include <cmath>

namespace {

void AddProblem(QStringList* problems, const QString& text)
{
    if (problems && !problems->contains(text))
        problems->append(text);
}

bool IsEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isEmpty();
    return false;
}

// The value an expression reads from a data set: for the set the master band runs over, the
// scope's row; for any other set, its current record (the values being typed while a record
// is edited or inserted, as in a criteria row).
QVariant ReadValue(const TDataSet& set, int index, int field, const TReportExpression::Scope& scope)
{
    if (index == scope.masterSet && scope.row >= 0)
        return set.Value(scope.row, field);
    if (set.GetState() == TDataSet::State::Edit || set.GetState() == TDataSet::State::Insert)
        return set.CurrentValue(field);
    const int row = set.RecNo() >= 0 ? set.RecNo() : 0;
    return row < set.RecordCount() ? set.Value(row, field) : QVariant();
}

} // namespace

const QString& TReportExpression::ErrorMarker()
{
    static const QString marker = QStringLiteral("#错误");
    return marker;
}

TReportExpression TReportExpression::Compile(const QString& text, const TReportData& data, QStringList* problems)
{
    TReportExpression e;
    e.m_source = text;
    QString literal;
    auto flushLiteral = [&]() {
        if (literal.isEmpty())
            return;
        Segment s;
        s.text = literal;
        e.m_segments.append(s);
        literal.clear();
    };
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(']') && i + 1 < n && text[i + 1] == QLatin1Char(']')) {
            literal.append(c);
            ++i;
            continue;
        }
        if (c != QLatin1Char('[')) {
            literal.append(c);
            continue;
        }
        if (i + 1 < n && text[i + 1] == QLatin1Char('[')) {
            literal.append(c);
            ++i;
            continue;
        }
        const int close = int(text.indexOf(QLatin1Char(']'), i + 1));
        flushLiteral();
        if (close < 0) {
            Segment s;
            s.type = Type::Error;
            AddProblem(problems, QStringLiteral("\"%1\": 缺少右方括号 ]").arg(text.mid(i)));
            e.m_segments.append(s);
            break;
        }
        e.m_segments.append(Parse(text.mid(i + 1, close - i - 1), data, problems));
        i = close;
    }
    flushLiteral();
    for (const Segment& s : e.m_segments) {
        if (s.type != Type::Literal && s.type != Type::Variable && s.type != Type::Error)
            e.m_constant = false;
        if (s.type == Type::TotalPages)
            e.m_totalPages = true;
        if (s.type == Type::Error)
            e.m_errors = true;
    }
    return e;
}

TReportExpression::Segment TReportExpression::Parse(const QString& inner, const TReportData& data,
                                                    QStringList* problems)
{
    static const QRegularExpression function(QStringLiteral("^(\\w+)\\s*\\((.*)\\)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression field(QStringLiteral("^([dD]\\d+)\\s*\\.\\s*(.+)$"));
    static const QRegularExpression dataSetName(QStringLiteral("^[dD]\\d+$"));
    static const QRegularExpression variable(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));

    const QString source = QLatin1Char('[') + inner + QLatin1Char(']');
    const QString e = inner.trimmed();
    Segment s;
    auto fail = [&](const QString& why) {
        s = Segment();
        s.type = Type::Error;
        AddProblem(problems, QStringLiteral("%1: %2").arg(source, why));
        return s;
    };
    // Resolves "dN" into s.dataSet.
    auto resolveSet = [&](const QString& name) {
        s.dataSet = data.DataSetIndex(name);
        return s.dataSet >= 0;
    };
    // Resolves "dN.Field" into s.dataSet and s.field.
    auto resolveField = [&](const QString& ref, QString* why) {
        const QRegularExpressionMatch m = field.match(ref.trimmed());
        if (!m.hasMatch()) {
            *why = QStringLiteral("\"%1\" 不是字段, 字段写作 d0.字段名").arg(ref.trimmed());
            return false;
        }
        if (!resolveSet(m.captured(1))) {
            *why = QStringLiteral("没有数据集 %1").arg(m.captured(1));
            return false;
        }
        const QString name = m.captured(2).trimmed();
        const TField* f = data.DataSet(s.dataSet)->FindField(name);
        if (!f) {
            *why = QStringLiteral("数据集 %1 没有字段 %2").arg(m.captured(1), name);
            return false;
        }
        s.field = f->Index();
        return true;
    };

    static const struct
    {
        const char* word;
        Type type;
    } builtIns[] = {{"Page#", Type::Page},
                    {"TotalPages#", Type::TotalPages},
                    {"Line#", Type::Line},
                    {"Date", Type::Date},
                    {"Time", Type::Time}};
    for (const auto& [word, type] : builtIns)
        if (e.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            s.type = type;
            return s;
        }
    if (const QRegularExpressionMatch m = function.match(e); m.hasMatch()) {
        const QString name = m.captured(1).toUpper();
        const QString argument = m.captured(2).trimmed();
        QString why;
        if (name == QLatin1String("FIELDS")) {
            s.type = Type::RowFields;
            if (!dataSetName.match(argument).hasMatch())
                return fail(QStringLiteral("FIELDS 需要一个数据集, 如 FIELDS(d1)"));
            if (!resolveSet(argument))
                return fail(QStringLiteral("没有数据集 %1").arg(argument));
            return s;
        }
        s.type = Type::Aggregate;
        if (name == QLatin1String("COUNT")) {
            s.function = Function::Count;
            if (argument.isEmpty())
                return s; // rows of the master set
            if (dataSetName.match(argument).hasMatch()) {
                if (!resolveSet(argument))
                    return fail(QStringLiteral("没有数据集 %1").arg(argument));
                return s;
            }
            if (!resolveField(argument, &why))
                return fail(why);
            return s;
        }
        if (name == QLatin1String("SUM"))
            s.function = Function::Sum;
        else if (name == QLatin1String("AVG"))
            s.function = Function::Avg;
        else if (name == QLatin1String("MIN"))
            s.function = Function::Min;
        else if (name == QLatin1String("MAX"))
            s.function = Function::Max;
        else
            return fail(QStringLiteral("未知的函数 %1").arg(m.captured(1)));
        if (argument.isEmpty())
            return fail(QStringLiteral("%1 需要一个字段, 如 %1(d0.字段名)").arg(name));
        if (!resolveField(argument, &why))
            return fail(why);
        return s;
    }
    if (field.match(e).hasMatch()) {
        QString why;
        s.type = Type::Field;
        if (!resolveField(e, &why))
            return fail(why);
        return s;
    }
    if (variable.match(e).hasMatch()) {
        if (!data.HasVariable(e))
            return fail(QStringLiteral("未知的变量 %1").arg(e));
        s.type = Type::Variable;
        s.text = data.Variable(e);
        return s;
    }
    if (e.isEmpty())
        return fail(QStringLiteral("方括号中没有表达式"));
    return fail(QStringLiteral("无法识别的表达式"));
}

QString TReportExpression::Evaluate(const TReportData& data, const Scope& scope, Cache* cache, const QString& format,
                                    QVariant* raw) const
{
    if (raw) {
        *raw = QVariant();
        if (m_segments.size() == 1 && (m_segments[0].type == Type::Field || m_segments[0].type == Type::Aggregate))
            *raw = Value(m_segments[0], data, scope, cache);
    }
    QString out;
    for (const Segment& s : m_segments) {
        switch (s.type) {
        case Type::Literal:
        case Type::Variable:
            out += s.text;
            break;
        case Type::Error:
            out += ErrorMarker();
            break;
        case Type::TotalPages:
            out += kTotalPagesMarker;
            break;
        case Type::RowFields:
            out += Value(s, data, scope, cache).toString();
            break;
        default:
            out += TValueFormat::Apply(Value(s, data, scope, cache), format);
            break;
        }
    }
    return out;
}

QVariant TReportExpression::Value(const Segment& s, const TReportData& data, const Scope& scope, Cache* cache) const
{
    switch (s.type) {
    case Type::Page:
        return scope.page;
    case Type::Line:
        return scope.line;
    case Type::Date:
        return data.Now().date();
    case Type::Time:
        return data.Now().time();
    case Type::Field: {
        const TDataSet* set = data.DataSet(s.dataSet);
        return set ? ReadValue(*set, s.dataSet, s.field, scope) : QVariant();
    }
    case Type::RowFields: {
        const TDataSet* set = data.DataSet(s.dataSet);
        if (!set)
            return QString();
        QStringList parts;
        for (int f = 0; f < set->FieldCount(); ++f) {
            const TField* field = set->Field(f);
            const QVariant v = ReadValue(*set, s.dataSet, f, scope);
            if (!field->Visible() || field->Kind() == TFieldKind::Blob || IsEmptyValue(v))
                continue;
            if (v.typeId() == QMetaType::Bool && !v.toBool())
                continue; // an unticked box sets no condition
            parts << QStringLiteral("%1：%2").arg(field->DisplayLabel(), PlainValueText(v).trimmed());
        }
        return parts.join(QStringLiteral("  "));
    }
    case Type::Aggregate:
        return Aggregate(s, data, scope, cache);
    default:
        return QVariant();
    }
}

QVariant TReportExpression::Aggregate(const Segment& s, const TReportData& data, const Scope& scope, Cache* cache)
{
    const int setIndex = s.dataSet >= 0 ? s.dataSet : scope.masterSet;
    const TDataSet* set = data.DataSet(setIndex);
    if (!set)
        return s.function == Function::Count ? QVariant(0) : QVariant();
    int first = 0;
    int end = set->RecordCount();
    if (setIndex == scope.masterSet) {
        first = std::clamp(scope.first, 0, end);
        if (scope.end >= 0)
            end = std::clamp(scope.end, first, end);
    }
    const QString key =
        QStringLiteral("%1|%2|%3|%4|%5").arg(int(s.function)).arg(setIndex).arg(s.field).arg(first).arg(end);
    if (cache) {
        const auto it = cache->constFind(key);
        if (it != cache->constEnd())
            return *it;
    }
    QVariant result;
    if (s.function == Function::Count) {
        int count = 0;
        if (s.field < 0)
            count = end - first;
        else
            for (int row = first; row < end; ++row)
                count += IsEmptyValue(set->Value(row, s.field)) ? 0 : 1;
        result = count;
    } else {
        double sum = 0;
        int count = 0;
        QVariant best;
        for (int row = first; row < end; ++row) {
            const QVariant v = set->Value(row, s.field);
            if (IsEmptyValue(v))
                continue;
            ++count;
            if (s.function == Function::Sum || s.function == Function::Avg) {
                const double d = v.toDouble();
                if (std::isfinite(d))
                    sum += d;
                continue;
            }
            if (!best.isValid()) {
                best = v;
                continue;
            }
            const QPartialOrdering order = QVariant::compare(v, best);
            if ((s.function == Function::Min && order == QPartialOrdering::Less) ||
                (s.function == Function::Max && order == QPartialOrdering::Greater))
                best = v;
        }
        if (s.function == Function::Sum)
            result = sum;
        else if (s.function == Function::Avg)
            result = count > 0 ? QVariant(sum / count) : QVariant();
        else
            result = best;
    }
    if (cache)
        cache->insert(key, result);
    return result;
}
