#include "data/TFilterParser.h"

#include "data/TColumn.h"
#include "data/TDataSet.h"
#include "data/TLikePattern.h"
#include "data/TQmError.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <vector>

namespace {

enum class TOp
{
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge
};

template <typename T> bool Compare(TOp op, const T& a, const T& b)
{
    switch (op) {
    case TOp::Eq:
        return a == b;
    case TOp::Ne:
        return a != b;
    case TOp::Lt:
        return a < b;
    case TOp::Gt:
        return a > b;
    case TOp::Le:
        return a <= b;
    case TOp::Ge:
        return a >= b;
    }
    return false;
}

// 'yyyy-MM-dd', 'yyyy-MM-dd hh:mm', 'yyyy-MM-dd hh:mm:ss' or ISO 8601, in local time.
QDateTime ParseMoment(const QString& text)
{
    for (const char* format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

bool CompareOrder(TOp op, int c)
{
    return Compare(op, c, 0);
}

// ---- nodes ----

// Parts joined by "and" (every part must match) or by "or" (any part may).
template <bool Every> class TJoinedNode : public TFilterNode
{
public:
    std::vector<std::unique_ptr<TFilterNode>> parts;
    bool Matches(int row) const override
    {
        for (const auto& p : parts)
            if (p->Matches(row) != Every)
                return !Every;
        return Every;
    }
};
using TAndNode = TJoinedNode<true>;
using TOrNode = TJoinedNode<false>;

class TNullNode : public TFilterNode
{
public:
    TNullNode(const TColumn* column, bool wantNull) : m_column(column), m_wantNull(wantNull) {}
    bool Matches(int row) const override { return m_column->IsNull(row) == m_wantNull; }

private:
    const TColumn* m_column;
    bool m_wantNull;
};

// Integer and Float cells against a number.
class TNumberNode : public TFilterNode
{
public:
    TNumberNode(const TColumn* column, TOp op, double value) : m_column(column), m_op(op), m_value(value) {}
    bool Matches(int row) const override
    {
        if (m_column->IsNull(row))
            return false;
        const double cell = m_column->Kind() == TFieldKind::Float ? m_column->RealAt(row) : m_column->IntAt(row);
        return Compare(m_op, cell, m_value);
    }

private:
    const TColumn* m_column;
    TOp m_op;
    double m_value;
};

// Whole-number cells: Boolean (0/1) and Date (Julian day) cells, or DateTime cells
// (milliseconds, read wide).
class TWholeNode : public TFilterNode
{
public:
    TWholeNode(const TColumn* column, TOp op, qint64 value, bool wide = false)
        : m_column(column), m_op(op), m_value(value), m_wide(wide)
    {
    }
    bool Matches(int row) const override
    {
        if (m_column->IsNull(row))
            return false;
        const qint64 cell = m_wide ? m_column->LongAt(row) : qint64(m_column->IntAt(row));
        return Compare(m_op, cell, m_value);
    }

private:
    const TColumn* m_column;
    TOp m_op;
    qint64 m_value;
    bool m_wide;
};

// = and <> on texts, letters without regard to case.
class TTextEqualNode : public TFilterNode
{
public:
    TTextEqualNode(const TColumn* column, bool equal, QString value)
        : m_column(column), m_equal(equal), m_value(std::move(value))
    {
    }
    bool Matches(int row) const override
    {
        if (m_column->IsNull(row))
            return false;
        const QString& cell = m_column->TextAt(row);
        const bool same = cell.size() == m_value.size() && cell.compare(m_value, Qt::CaseInsensitive) == 0;
        return same == m_equal;
    }

private:
    const TColumn* m_column;
    bool m_equal;
    QString m_value;
};

// < > <= >= on texts in Chinese collation.
class TTextOrderNode : public TFilterNode
{
public:
    TTextOrderNode(const TColumn* column, TOp op, QString value)
        : m_column(column), m_op(op), m_value(std::move(value)), m_collator(QLocale(QLocale::Chinese, QLocale::China))
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }
    bool Matches(int row) const override
    {
        return !m_column->IsNull(row) && CompareOrder(m_op, m_collator.compare(m_column->TextAt(row), m_value));
    }

private:
    const TColumn* m_column;
    TOp m_op;
    QString m_value;
    QCollator m_collator;
};

class TLikeNode : public TFilterNode
{
public:
    TLikeNode(const TColumn* column, bool negated, const QString& pattern)
        : m_column(column), m_negated(negated), m_pattern(pattern)
    {
    }
    bool Matches(int row) const override
    {
        return !m_column->IsNull(row) && m_pattern.Matches(m_column->TextAt(row)) != m_negated;
    }

private:
    const TColumn* m_column;
    bool m_negated;
    TLikePattern m_pattern;
};

// ---- tokens ----

enum class TTok
{
    End,
    Name,
    Text,
    Date,
    Number,
    Op,
    Open,
    Close
};

struct TToken
{
    TTok kind = TTok::End;
    QString text;        // name, text value, operator, number as written
    bool quoted = false; // a [bracketed] name: never a key word
    int pos = 0;         // 0-based position in the filter text
};

class TParser
{
public:
    TParser(const QString& source, const TDataSet& dataSet) : m_source(source), m_dataSet(dataSet) {}

    std::unique_ptr<TFilterNode> Run()
    {
        Tokenize();
        auto node = ParseOr();
        const TToken& t = Peek();
        if (t.kind == TTok::Close)
            Fail(t.pos, QStringLiteral("多余的右括号"));
        if (t.kind != TTok::End)
            Fail(t.pos, QStringLiteral("条件之间缺少 and 或 or"));
        return node;
    }

private:
    [[noreturn]] void Fail(int pos, const QString& reason) const
    {
        throw TQmError(QStringLiteral("过滤条件有误(第%1个字符处): %2\n%3").arg(pos + 1).arg(reason, m_source));
    }

    static bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

    void Tokenize()
    {
        const QString& s = m_source;
        const int n = int(s.size());
        int i = 0;
        while (i < n) {
            const QChar c = s.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            TToken t;
            t.pos = i;
            if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
                t.kind = c == QLatin1Char('(') ? TTok::Open : TTok::Close;
                ++i;
            } else if (c == QLatin1Char('\'')) {
                t.kind = TTok::Text;
                ++i;
                bool closed = false;
                while (i < n) {
                    if (s.at(i) == QLatin1Char('\'')) {
                        if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) {
                            t.text += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    t.text += s.at(i++);
                }
                if (!closed)
                    Fail(t.pos, QStringLiteral("文本缺少结束的单引号"));
            } else if (c == QLatin1Char('#')) {
                t.kind = TTok::Date;
                const int end = int(s.indexOf(QLatin1Char('#'), i + 1));
                if (end < 0)
                    Fail(t.pos, QStringLiteral("日期缺少结束的 #"));
                t.text = s.mid(i + 1, end - i - 1);
                i = end + 1;
            } else if (c == QLatin1Char('[')) {
                t.kind = TTok::Name;
                t.quoted = true;
                const int end = int(s.indexOf(QLatin1Char(']'), i + 1));
                if (end < 0)
                    Fail(t.pos, QStringLiteral("字段名缺少结束的 ]"));
                t.text = s.mid(i + 1, end - i - 1);
                i = end + 1;
            } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) &&
                                       i + 1 < n && (s.at(i + 1).isDigit() || s.at(i + 1) == QLatin1Char('.')))) {
                t.kind = TTok::Number;
                int j = i + 1;
                while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                    ++j;
                if (j < n && (s.at(j) == QLatin1Char('e') || s.at(j) == QLatin1Char('E'))) {
                    int k = j + 1;
                    if (k < n && (s.at(k) == QLatin1Char('-') || s.at(k) == QLatin1Char('+')))
                        ++k;
                    if (k < n && s.at(k).isDigit()) {
                        j = k;
                        while (j < n && s.at(j).isDigit())
                            ++j;
                    }
                }
                t.text = s.mid(i, j - i);
                bool ok = false;
                t.text.toDouble(&ok);
                if (!ok || (j < n && IsNameChar(s.at(j))))
                    Fail(t.pos, QStringLiteral("\"%1\" 不是有效的数值").arg(s.mid(i, j - i + 1)));
                i = j;
            } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
                       c == QLatin1Char('!')) {
                t.kind = TTok::Op;
                const QString two = s.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ||
                    two == QLatin1String("!=")) {
                    t.text = two == QLatin1String("!=") ? QStringLiteral("<>") : two;
                    i += 2;
                } else if (c == QLatin1Char('!')) {
                    Fail(t.pos, QStringLiteral("无法识别的符号 \"!\""));
                } else {
                    t.text = c;
                    ++i;
                }
            } else if (IsNameChar(c)) {
                t.kind = TTok::Name;
                int j = i;
                while (j < n && IsNameChar(s.at(j)))
                    ++j;
                t.text = s.mid(i, j - i);
                i = j;
            } else {
                Fail(t.pos, QStringLiteral("无法识别的符号 \"%1\"").arg(c));
            }
            m_tokens.push_back(std::move(t));
        }
        TToken end;
        end.pos = n;
        m_tokens.push_back(end);
    }

    const TToken& Peek() const { return m_tokens[m_next]; }
    const TToken& Take() { return m_tokens[m_next < m_tokens.size() - 1 ? m_next++ : m_next]; }
    bool IsWord(const TToken& t, const char* word) const
    {
        return t.kind == TTok::Name && !t.quoted && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool TakeWord(const char* word)
    {
        if (!IsWord(Peek(), word))
            return false;
        Take();
        return true;
    }

    // Parts joined by the word into a Node; a single part stands alone.
    template <class Node>
    std::unique_ptr<TFilterNode> ParseJoined(const char* word, std::unique_ptr<TFilterNode> (TParser::*parsePart)())
    {
        auto first = (this->*parsePart)();
        if (!IsWord(Peek(), word))
            return first;
        auto node = std::make_unique<Node>();
        node->parts.push_back(std::move(first));
        while (TakeWord(word))
            node->parts.push_back((this->*parsePart)());
        return node;
    }

    std::unique_ptr<TFilterNode> ParseOr() { return ParseJoined<TOrNode>("or", &TParser::ParseAnd); }
    std::unique_ptr<TFilterNode> ParseAnd() { return ParseJoined<TAndNode>("and", &TParser::ParseFactor); }

    std::unique_ptr<TFilterNode> ParseFactor()
    {
        const TToken& t = Peek();
        if (t.kind == TTok::Open) {
            // Each bracket is one level of recursion: a limit keeps a pasted text of
            // thousands of brackets from exhausting the stack.
            if (++m_depth > kMaxDepth)
                Fail(t.pos, QStringLiteral("条件的括号嵌套太深(最多%1层)").arg(kMaxDepth));
            Take();
            auto node = ParseOr();
            const TToken& close = Peek();
            if (close.kind != TTok::Close) {
                if (close.kind == TTok::End)
                    Fail(close.pos, QStringLiteral("缺少右括号"));
                Fail(close.pos, QStringLiteral("条件之间缺少 and 或 or"));
            }
            Take();
            --m_depth;
            return node;
        }
        return ParseCondition();
    }

    const TField& ResolveField(const TToken& t) const
    {
        if (t.kind != TTok::Name || IsWord(t, "and") || IsWord(t, "or") || IsWord(t, "like") || IsWord(t, "not"))
            Fail(t.pos, t.kind == TTok::End ? QStringLiteral("条件不完整") : QStringLiteral("此处应为字段名"));
        const TField* field = m_dataSet.FindField(t.text);
        if (!field)
            Fail(t.pos, QStringLiteral("没有字段 %1").arg(t.text));
        if (field->Calculated() || field->Kind() == TFieldKind::Blob)
            Fail(t.pos, QStringLiteral("字段 %1 不能用于过滤").arg(field->FieldName()));
        return *field;
    }

    std::unique_ptr<TFilterNode> ParseCondition()
    {
        const TToken& nameToken = Take();
        const TField& field = ResolveField(nameToken);
        const TColumn* column = &m_dataSet.ColumnOf(field.Index());

        if (TakeWord("is")) {
            const bool negated = TakeWord("not");
            if (!TakeWord("null"))
                Fail(Peek().pos, QStringLiteral("is 之后应为 null 或 not null"));
            return std::make_unique<TNullNode>(column, !negated);
        }
        const int opPos = Peek().pos;
        if (IsWord(Peek(), "not") || IsWord(Peek(), "like")) {
            const bool negated = TakeWord("not");
            if (!TakeWord("like"))
                Fail(Peek().pos, QStringLiteral("not 之后应为 like"));
            if (field.Kind() != TFieldKind::WideString && field.Kind() != TFieldKind::Memo)
                Fail(opPos, QStringLiteral("like 只能用于文本字段 %1").arg(field.FieldName()));
            const TToken& value = Take();
            if (value.kind != TTok::Text)
                Fail(value.pos, QStringLiteral("like 之后应为单引号括起的文本"));
            return std::make_unique<TLikeNode>(column, negated, value.text);
        }
        const TToken& opToken = Take();
        if (opToken.kind != TTok::Op)
            Fail(opToken.pos, QStringLiteral("字段 %1 之后缺少比较运算符").arg(nameToken.text));
        const TOp op = OpOf(opToken.text);
        const TToken& value = Take();
        if (IsWord(value, "null")) {
            if (op != TOp::Eq && op != TOp::Ne)
                Fail(value.pos, QStringLiteral("null 只能用 = 或 <> 比较"));
            return std::make_unique<TNullNode>(column, op == TOp::Eq);
        }
        return Comparison(field, column, op, value);
    }

    static TOp OpOf(const QString& text)
    {
        if (text == QLatin1String("="))
            return TOp::Eq;
        if (text == QLatin1String("<>"))
            return TOp::Ne;
        if (text == QLatin1String("<"))
            return TOp::Lt;
        if (text == QLatin1String(">"))
            return TOp::Gt;
        if (text == QLatin1String("<="))
            return TOp::Le;
        return TOp::Ge;
    }

    std::unique_ptr<TFilterNode> Comparison(const TField& field, const TColumn* column, TOp op, const TToken& value)
    {
        const bool literal = value.kind == TTok::Text || value.kind == TTok::Date || value.kind == TTok::Number;
        const bool truth = IsWord(value, "true") || IsWord(value, "false");
        if (!literal && !truth)
            Fail(value.pos,
                 value.kind == TTok::End ? QStringLiteral("比较运算符之后缺少值") : QStringLiteral("此处应为比较的值"));
        switch (field.Kind()) {
        case TFieldKind::WideString:
        case TFieldKind::Memo: {
            if (truth)
                Fail(value.pos, QStringLiteral("文本字段 %1 应与单引号括起的文本比较").arg(field.FieldName()));
            if (op == TOp::Eq || op == TOp::Ne)
                return std::make_unique<TTextEqualNode>(column, op == TOp::Eq, value.text);
            return std::make_unique<TTextOrderNode>(column, op, value.text);
        }
        case TFieldKind::Integer:
        case TFieldKind::Float: {
            double number = 0;
            if (truth) {
                number = IsWord(value, "true") ? 1 : 0;
            } else {
                bool ok = value.kind != TTok::Date;
                if (ok)
                    number = value.text.trimmed().toDouble(&ok);
                if (!ok)
                    Fail(value.pos, QStringLiteral("\"%1\" 不是有效的数值").arg(value.text));
            }
            return std::make_unique<TNumberNode>(column, op, number);
        }
        case TFieldKind::Boolean: {
            const QString word = value.text.trimmed().toLower();
            int flag = -1;
            if (value.kind == TTok::Number) {
                bool ok = false;
                const double d = word.toDouble(&ok);
                if (ok && (d == 0 || d == 1))
                    flag = d == 1 ? 1 : 0;
            } else if (word == QLatin1String("true") || word == QLatin1String("t") || word == QLatin1String("1")) {
                flag = 1;
            } else if (word == QLatin1String("false") || word == QLatin1String("f") || word == QLatin1String("0")) {
                flag = 0;
            }
            if (flag < 0)
                Fail(value.pos, QStringLiteral("逻辑字段 %1 只能与 0, 1, True 或 False 比较").arg(field.FieldName()));
            return std::make_unique<TWholeNode>(column, op, flag);
        }
        case TFieldKind::Date: {
            QDate date;
            if (value.kind == TTok::Text || value.kind == TTok::Date) {
                const QString written = value.text.trimmed();
                date = QDate::fromString(written, QStringLiteral("yyyy-MM-dd"));
                if (!date.isValid()) // a date-time: its day
                    date = ParseMoment(written).date();
            }
            if (!date.isValid())
                Fail(value.pos, QStringLiteral("\"%1\" 不是有效的日期").arg(value.text));
            return std::make_unique<TWholeNode>(column, op, date.toJulianDay());
        }
        case TFieldKind::DateTime: {
            const QDateTime moment =
                value.kind == TTok::Text || value.kind == TTok::Date ? ParseMoment(value.text.trimmed()) : QDateTime();
            if (!moment.isValid())
                Fail(value.pos, QStringLiteral("\"%1\" 不是有效的日期").arg(value.text));
            return std::make_unique<TWholeNode>(column, op, moment.toMSecsSinceEpoch(), true);
        }
        case TFieldKind::Blob:
            break;
        }
        Fail(value.pos, QStringLiteral("字段 %1 不能用于过滤").arg(field.FieldName()));
    }

    const QString& m_source;
    const TDataSet& m_dataSet;
    std::vector<TToken> m_tokens;
    size_t m_next = 0;
    static constexpr int kMaxDepth = 200;
    int m_depth = 0; // brackets open at the current position
};

} // namespace

std::unique_ptr<TFilterNode> TFilterParser::Compile(const QString& text, const TDataSet& dataSet)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return TParser(text, dataSet).Run();
}
