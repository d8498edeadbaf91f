#include "payroll/TgzFormula.h"

#include "data/TQmError.h"
#include "data/TSqlDialect.h"

namespace {

const QStringList& Keywords()
{
    static const QStringList words{QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("THEN"),
                                   QStringLiteral("ELSE"), QStringLiteral("END"),  QStringLiteral("AND"),
                                   QStringLiteral("OR"),   QStringLiteral("NOT"),  QStringLiteral("IS"),
                                   QStringLiteral("NULL")};
    return words;
}

// Full-width forms and the ideographic space read as their ASCII counterparts.
QChar Narrow(QChar c)
{
    if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
        return QChar(char16_t(c.unicode() - 0xFEE0));
    if (c.unicode() == 0x3000)
        return QLatin1Char(' ');
    if (c == QChar(0x00D7))
        return QLatin1Char('*');
    if (c == QChar(0x00F7))
        return QLatin1Char('/');
    return c;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString Refused(const QString& what)
{
    return QStringLiteral("公式中不允许出现\"%1\"").arg(what);
}

struct Token
{
    enum Kind
    {
        Number,
        Text,
        Label,
        Word,
        Op,
        End
    };
    Kind kind = End;
    QString text; // numbers and words as read, operators in ASCII, texts without quotes
    int start = 0;
    int length = 0;
    int label = -1;
};

// Names are checked against `names` unless it is null.
QList<Token> Tokenise(const QString& f, const QStringList& labels, const QStringList* names)
{
    QList<Token> out;
    int i = 0;
    const int n = int(f.size());
    while (i < n) {
        const QChar c = Narrow(f[i]);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // The longest label that starts here.
        int labelLength = 0;
        int label = -1;
        for (int k = 0; k < labels.size(); ++k) {
            const QString& l = labels[k];
            if (!l.isEmpty() && l.size() > labelLength && QStringView(f).mid(i).startsWith(l)) {
                labelLength = int(l.size());
                label = k;
            }
        }
        // The name or number that starts here.
        int wordLength = 0;
        Token::Kind wordKind = Token::Word;
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && Narrow(f[i + 1]).isDigit())) {
            wordKind = Token::Number;
            bool point = false;
            while (i + wordLength < n) {
                const QChar d = Narrow(f[i + wordLength]);
                if (d == QLatin1Char('.') && !point)
                    point = true;
                else if (!(d.isDigit() && d.unicode() < 128))
                    break;
                ++wordLength;
            }
        } else if (IsWordChar(c)) {
            while (i + wordLength < n && IsWordChar(Narrow(f[i + wordLength])))
                ++wordLength;
        }
        Token t;
        t.start = i;
        if (label >= 0 && labelLength >= wordLength) {
            t.kind = Token::Label;
            t.label = label;
            t.length = labelLength;
            t.text = labels[label];
        } else if (wordLength > 0) {
            t.kind = wordKind;
            t.length = wordLength;
            QString word;
            for (int k = 0; k < wordLength; ++k)
                word += Narrow(f[i + k]);
            if (wordKind == Token::Word) {
                word = word.toUpper();
                if (names && !Keywords().contains(word) && !names->contains(word))
                    throw TQmError(QStringLiteral("公式中有不认识的名称\"%1\": 它不是本账套在此项目之前的项目, "
                                                  "也不是可用的函数")
                                       .arg(f.mid(i, wordLength)));
            }
            t.text = word;
        } else if (c == QLatin1Char('\'')) {
            int j = i + 1;
            QString text;
            for (;;) {
                if (j >= n)
                    throw TQmError(QStringLiteral("公式中的文字缺少结束的引号"));
                if (f[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && f[j + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += f[j++];
            }
            t.kind = Token::Text;
            t.text = text;
            t.length = j + 1 - i;
        } else {
            const QChar next = i + 1 < n ? Narrow(f[i + 1]) : QChar();
            const QString two = QString(c) + next;
            if (two == QLatin1String("--") || two == QLatin1String("/*") || two == QLatin1String("*/"))
                throw TQmError(Refused(two));
            t.kind = Token::Op;
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ||
                two == QLatin1String("!=")) {
                t.text = two;
                t.length = 2;
            } else if (QStringLiteral("+-*/%(),=<>").contains(c)) {
                t.text = c;
                t.length = 1;
            } else {
                throw TQmError(Refused(f.mid(i, 1)));
            }
        }
        out << t;
        i += t.length;
    }
    Token end;
    end.start = n;
    out << end;
    return out;
}

QStringList FunctionNames(const TSqlDialect& dialect)
{
    QStringList names;
    for (const TSqlDialect::TFormulaFunction& fn : dialect.FormulaFunctions())
        names << QString::fromLatin1(fn.name);
    return names;
}

// Reads the tokens into an expression, checking what may stand where.
class TParser
{
public:
    enum class Type
    {
        Number,
        Text,
        Truth,
        Null
    };
    struct Value
    {
        QString sql;
        Type type;
    };

    TParser(const TSqlDialect& dialect, const RgzAccountfields& items, int position, const QList<Token>& tokens,
            const TgzFormula::ColumnOf& columnOf)
        : m_dialect(dialect), m_items(items), m_position(position), m_tokens(tokens), m_columnOf(columnOf)
    {
    }

    Value Formula()
    {
        Value v = Or();
        if (Peek().kind != Token::End) {
            if (IsOp(QStringLiteral(")")))
                throw TQmError(QStringLiteral("公式中多了右括号"));
            Unexpected();
        }
        if (v.type == Type::Truth)
            throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
        return v;
    }

    QStringList Divisors() const { return m_divisors; }

private:
    const Token& Peek() const { return m_tokens[m_pos]; }
    const Token& Take() { return m_tokens[m_pos++]; }
    bool IsOp(const QString& op) const { return Peek().kind == Token::Op && Peek().text == op; }
    bool IsWord(const QString& word) const { return Peek().kind == Token::Word && Peek().text == word; }

    [[noreturn]] void Unexpected() const
    {
        const Token& t = Peek();
        if (t.kind == Token::End)
            throw TQmError(QStringLiteral("公式不完整"));
        throw TQmError(QStringLiteral("公式中\"%1\"的位置不对")
                           .arg(t.kind == Token::Text ? QLatin1Char('\'') + t.text + QLatin1Char('\'') : t.text));
    }
    void Expect(const QString& op, const QString& missing)
    {
        if (!IsOp(op) && !IsWord(op)) {
            if (Peek().kind == Token::End)
                throw TQmError(missing);
            Unexpected();
        }
        Take();
    }
    static void NeedTruth(const Value& v)
    {
        if (v.type != Type::Truth)
            throw TQmError(QStringLiteral("AND、OR、NOT 只能连接条件"));
    }
    static void NeedNumber(const Value& v)
    {
        if (v.type == Type::Text)
            throw TQmError(QStringLiteral("文字不能参加计算"));
        if (v.type == Type::Truth)
            throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
    }
    static void NeedValue(const Value& v)
    {
        if (v.type == Type::Truth)
            throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
    }

    Value Or()
    {
        Value left = And();
        while (IsWord(QStringLiteral("OR"))) {
            Take();
            Value right = And();
            NeedTruth(left);
            NeedTruth(right);
            left = {QStringLiteral("(%1 OR %2)").arg(left.sql, right.sql), Type::Truth};
        }
        return left;
    }
    Value And()
    {
        Value left = Not();
        while (IsWord(QStringLiteral("AND"))) {
            Take();
            Value right = Not();
            NeedTruth(left);
            NeedTruth(right);
            left = {QStringLiteral("(%1 AND %2)").arg(left.sql, right.sql), Type::Truth};
        }
        return left;
    }
    Value Not()
    {
        if (IsWord(QStringLiteral("NOT"))) {
            Take();
            Value v = Not();
            NeedTruth(v);
            return {QStringLiteral("(NOT %1)").arg(v.sql), Type::Truth};
        }
        return Comparison();
    }
    Value Comparison()
    {
        Value left = Additive();
        static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                     QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="),
                                     QStringLiteral(">=")};
        if (Peek().kind == Token::Op && ops.contains(Peek().text)) {
            if (m_conditions == 0)
                throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
            QString op = Take().text;
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            Value right = Additive();
            NeedValue(left);
            NeedValue(right);
            if ((left.type == Type::Text && right.type == Type::Number) ||
                (left.type == Type::Number && right.type == Type::Text))
                throw TQmError(QStringLiteral("数字不能与文字比较"));
            return {QStringLiteral("(%1 %2 %3)").arg(left.sql, op, right.sql), Type::Truth};
        }
        if (IsWord(QStringLiteral("IS"))) {
            if (m_conditions == 0)
                throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
            Take();
            const bool negated = IsWord(QStringLiteral("NOT"));
            if (negated)
                Take();
            Expect(QStringLiteral("NULL"), QStringLiteral("IS 之后缺少 NULL"));
            NeedValue(left);
            return {QStringLiteral("(%1 IS %2NULL)").arg(left.sql, negated ? QStringLiteral("NOT ") : QString()),
                    Type::Truth};
        }
        return left;
    }
    Value Additive()
    {
        Value left = Multiplicative();
        while (IsOp(QStringLiteral("+")) || IsOp(QStringLiteral("-"))) {
            const QString op = Take().text;
            Value right = Multiplicative();
            NeedNumber(left);
            NeedNumber(right);
            left = {QStringLiteral("(%1 %2 %3)").arg(left.sql, op, right.sql), Type::Number};
        }
        return left;
    }
    Value Multiplicative()
    {
        Value left = Unary();
        for (;;) {
            if (IsOp(QStringLiteral("%"))) {
                Take();
                NeedNumber(left);
                left = {QStringLiteral("(%1 / 100.0)").arg(left.sql), Type::Number};
            } else if (IsOp(QStringLiteral("*"))) {
                Take();
                Value right = Unary();
                NeedNumber(left);
                NeedNumber(right);
                left = {QStringLiteral("(%1 * %2)").arg(left.sql, right.sql), Type::Number};
            } else if (IsOp(QStringLiteral("/"))) {
                Take();
                Value right = Unary();
                NeedNumber(left);
                NeedNumber(right);
                m_divisors << right.sql;
                left = {QStringLiteral("(%1 / NULLIF(%2, 0))").arg(left.sql, right.sql), Type::Number};
            } else {
                return left;
            }
        }
    }
    Value Unary()
    {
        if (IsOp(QStringLiteral("-")) || IsOp(QStringLiteral("+"))) {
            const QString op = Take().text;
            Value v = Unary();
            NeedNumber(v);
            return {op == QLatin1String("-") ? QStringLiteral("(-%1)").arg(v.sql) : v.sql, Type::Number};
        }
        return Primary();
    }
    Value Primary()
    {
        const Token& t = Peek();
        switch (t.kind) {
        case Token::Number: {
            Take();
            QString number = t.text;
            if (number.startsWith(QLatin1Char('.')))
                number.prepend(QLatin1Char('0'));
            if (!number.contains(QLatin1Char('.')))
                number += QStringLiteral(".0");
            else if (number.endsWith(QLatin1Char('.')))
                number += QLatin1Char('0');
            return {number, Type::Number};
        }
        case Token::Text:
            Take();
            return {m_dialect.TextLiteral(t.text), Type::Text};
        case Token::Label:
            Take();
            return Item(t.label);
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                Take();
                Value v = Or();
                Expect(QStringLiteral(")"), QStringLiteral("公式中缺少右括号"));
                return {QStringLiteral("(%1)").arg(v.sql), v.type};
            }
            Unexpected();
        case Token::Word:
            if (t.text == QLatin1String("CASE"))
                return Case();
            if (t.text == QLatin1String("NULL")) {
                Take();
                return {QStringLiteral("NULL"), Type::Null};
            }
            if (!Keywords().contains(t.text))
                return Call();
            Unexpected();
        case Token::End:
            Unexpected();
        }
        Unexpected();
    }
    Value Item(int index)
    {
        const RgzAccountfield& item = m_items[index];
        if (index == m_position)
            throw TQmError(QStringLiteral("公式不能用到项目自身\"%1\"").arg(item.FieldLabel));
        if (index > m_position)
            throw TQmError(
                QStringLiteral("公式用到了计算顺序在后的项目\"%1\": 只能用到排在它之前的项目").arg(item.FieldLabel));
        const QString column = m_columnOf ? m_columnOf(item) : item.FieldName();
        if (item.IsText())
            return {QStringLiteral("COALESCE(%1, '')").arg(column), Type::Text};
        return {QStringLiteral("COALESCE(%1, 0)").arg(column), Type::Number};
    }
    Value Case()
    {
        Take();
        if (!IsWord(QStringLiteral("WHEN")))
            throw TQmError(QStringLiteral("CASE 之后应是 WHEN 条件"));
        QString sql = QStringLiteral("CASE");
        Type type = Type::Null;
        auto result = [&](const Value& v) {
            NeedValue(v);
            if (v.type == Type::Null)
                return;
            if (type != Type::Null && type != v.type)
                throw TQmError(QStringLiteral("CASE 的各个结果应同为数字或同为文字"));
            type = v.type;
        };
        while (IsWord(QStringLiteral("WHEN"))) {
            Take();
            ++m_conditions;
            Value condition = Or();
            --m_conditions;
            NeedTruth(condition);
            Expect(QStringLiteral("THEN"), QStringLiteral("CASE 中 WHEN 之后缺少 THEN"));
            Value v = Or();
            result(v);
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(condition.sql, v.sql);
        }
        if (IsWord(QStringLiteral("ELSE"))) {
            Take();
            Value v = Or();
            result(v);
            sql += QStringLiteral(" ELSE %1").arg(v.sql);
        }
        Expect(QStringLiteral("END"), QStringLiteral("CASE 缺少 END"));
        return {QStringLiteral("(%1 END)").arg(sql), type};
    }
    Value Call()
    {
        const Token name = Take();
        const TSqlDialect::TFormulaFunction* fn = nullptr;
        const QList<TSqlDialect::TFormulaFunction> functions = m_dialect.FormulaFunctions();
        for (const TSqlDialect::TFormulaFunction& f : functions)
            if (name.text == QLatin1String(f.name))
                fn = &f;
        if (!IsOp(QStringLiteral("(")))
            throw TQmError(QStringLiteral("函数%1之后缺少左括号").arg(name.text));
        Take();
        QStringList args;
        Type type = Type::Number;
        if (!IsOp(QStringLiteral(")"))) {
            for (;;) {
                Value v = Or();
                NeedValue(v);
                if (args.isEmpty())
                    type = v.type;
                args << v.sql;
                if (!IsOp(QStringLiteral(",")))
                    break;
                Take();
            }
        }
        Expect(QStringLiteral(")"), QStringLiteral("公式中缺少右括号"));
        if (!fn)
            throw TQmError(QStringLiteral("公式中有不认识的函数%1").arg(name.text));
        if (args.size() < fn->minArgs || args.size() > fn->maxArgs)
            throw TQmError(QStringLiteral("函数%1的参数个数不对").arg(name.text));
        const bool passesType = name.text == QLatin1String("COALESCE") || name.text == QLatin1String("NULLIF") ||
                                name.text == QLatin1String("IFNULL") || name.text == QLatin1String("ISNULL");
        return {m_dialect.FormulaCall(name.text, args), passesType ? type : Type::Number};
    }

    const TSqlDialect& m_dialect;
    const RgzAccountfields& m_items;
    int m_position;
    const QList<Token>& m_tokens;
    const TgzFormula::ColumnOf& m_columnOf;
    int m_pos = 0;
    int m_conditions = 0; // depth of CASE WHEN conditions being read
    QStringList m_divisors;
};

} // namespace

TgzFormula::TgzFormula(const TSqlDialect& dialect, const RgzAccountfields& items, int position, ColumnOf columnOf)
{
    const RgzAccountfield& self = items[position];
    const QStringList names = FunctionNames(dialect);
    const QList<Token> tokens = Tokenise(self.FieldFormula, LabelsOf(items), &names);
    TParser parser(dialect, items, position, tokens, columnOf);
    const TParser::Value v = parser.Formula();
    if (self.IsText() && v.type == TParser::Type::Number)
        throw TQmError(QStringLiteral("字符型项目\"%1\"的公式应得出文字").arg(self.FieldLabel));
    if (!self.IsText() && v.type == TParser::Type::Text)
        throw TQmError(QStringLiteral("数字型项目\"%1\"的公式应得出数字").arg(self.FieldLabel));
    m_expression = v.sql;
    QStringList zero;
    for (const QString& divisor : parser.Divisors())
        zero << QStringLiteral("%1 = 0").arg(divisor);
    if (!zero.isEmpty())
        m_zeroDivision = QStringLiteral("(%1)").arg(zero.join(QStringLiteral(" OR ")));
}

QStringList TgzFormula::UsedLabels(const QString& formula, const QStringList& labels)
{
    QStringList used;
    for (const Token& t : Tokenise(formula, labels, nullptr))
        if (t.kind == Token::Label && !used.contains(t.text))
            used << t.text;
    return used;
}

QString TgzFormula::RenameLabel(const QString& formula, const QStringList& labels, const QString& oldLabel,
                                const QString& newLabel)
{
    QString out = formula;
    const QList<Token> tokens = Tokenise(formula, labels, nullptr);
    for (auto t = tokens.crbegin(); t != tokens.crend(); ++t)
        if (t->kind == Token::Label && t->text == oldLabel)
            out.replace(t->start, t->length, newLabel);
    return out;
}

QString TgzFormula::LabelProblem(const QString& label, const TSqlDialect& dialect)
{
    if (label.trimmed().isEmpty())
        return QStringLiteral("项目名称必须填写");
    QString narrow;
    for (QChar c : label)
        narrow += Narrow(c);
    bool number = false;
    narrow.toDouble(&number);
    if (number)
        return QStringLiteral("项目名称不能是数字");
    const QString upper = narrow.toUpper();
    if (Keywords().contains(upper) || FunctionNames(dialect).contains(upper))
        return QStringLiteral("项目名称不能是保留字\"%1\"").arg(label);
    for (QChar c : narrow)
        if (c.isSpace() || !(IsWordChar(c) || c.unicode() > 127))
            return QStringLiteral("项目名称\"%1\"中不能有空格、引号、括号或运算符号").arg(label);
    return {};
}
