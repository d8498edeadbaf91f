/*
 * Parses, checks and computes salary-item formulas. Tokenise splits a formula into numbers, quoted
 * texts, item labels (longest match), words and operators, folding full-width characters to ASCII.
 * TParser builds a node tree in m_nodes by recursive descent. It checks value types, allows
 * comparisons only in CASE WHEN conditions, and allows only earlier items to be used. The
 * constructor flattens pure arithmetic into postfix steps for RunSteps and, unless 本年累计 is used,
 * renders the tree as SQL through the dialect. Evaluate computes one row in memory, where empty
 * values spread as in SQL and conditions have three values.
 */
#include "payroll/TgzFormula.h"

#include "data/TQmError.h"
#include "data/TSqlDialect.h"

#include <cmath>
#include <limits>

#include <QVarLengthArray>

namespace {

// Words that are never taken as function calls. LabelProblem also refuses them as item names.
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
    // Full-width ASCII forms sit 0xFEE0 above their ASCII counterparts. For example, the
    // full-width plus U+FF0B becomes '+', and full-width digits become ASCII digits.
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
    // Letters of any script count, so a run of Chinese characters reads as one word.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString Refused(const QString& what)
{
    return QStringLiteral("公式中不允许出现\"%1\"").arg(what);
}

// start and length point into the original formula text, which lets RenameLabel replace a label in
// place. label is the index into the labels list, and it is the same as the item's index in the
// items list.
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
    // Each pass reads one token and advances i by its length; spaces, including the ideographic
    // space, are skipped.
    const int n = int(f.size());
    while (i < n) {
        const QChar c = Narrow(f[i]);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // The longest label that starts here.
        int labelLength = 0;
        // With labels "工资" and "工资合计" and the text "工资合计*2", the longer label is taken.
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
        // A number starts with a digit, or with a point followed by a digit. Only one point is
        // taken, so "1.2.3" reads as 1.2 followed by a point.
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
        // A label wins only when it is at least as long as the word. With a label "A", the text
        // "ABS(A)" reads the word ABS (3) rather than the label A (1) at its start.
        if (label >= 0 && labelLength >= wordLength) {
            t.kind = Token::Label;
            t.label = label;
            t.length = labelLength;
            t.text = labels[label];
        } else if (wordLength > 0) {
            t.kind = wordKind;
            t.length = wordLength;
            // Words are built from the narrowed characters and upper-cased, so "abs" and its
            // full-width form both read as ABS.
            QString word;
            for (int k = 0; k < wordLength; ++k)
                word += Narrow(f[i + k]);
            if (wordKind == Token::Word) {
                word = word.toUpper();
                // Unknown names are refused only when a name list is given. UsedLabels and
                // RenameLabel pass null, so unknown words do not stop them.
                if (names && !Keywords().contains(word) && !names->contains(word))
                    throw TQmError(QStringLiteral("公式中有不认识的名称\"%1\": 它不是本账套在此项目之前的项目, "
                                                  "也不是可用的函数")
                                       .arg(f.mid(i, wordLength)));
            }
            t.text = word;
        } else if (c == QLatin1Char('\'')) {
            // A quoted text ends at a single quote; a doubled quote stands for one quote. For
            // example, 'it''s' reads as it's, and the token length covers both outer quotes.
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
            // SQL comment markers are refused anywhere outside a text.
            if (two == QLatin1String("--") || two == QLatin1String("/*") || two == QLatin1String("*/"))
                throw TQmError(Refused(two));
            t.kind = Token::Op;
            // Two-character comparisons are tried first, then the single operators. Any other
            // character is refused.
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
    // The End token at the formula's length lets the parser always peek at a token.
    Token end;
    end.start = n;
    out << end;
    return out;
}

// Allowed argument counts, both bounds inclusive, checked after the call's arguments are read.
struct TFunction
{
    const char* name;
    int minArgs;
    int maxArgs;
};

// The same functions on every engine: formulas are computed in memory.
const QList<TFunction>& FunctionTable()
{
    // The functions that take several values accept from 2 up to 9 arguments.
    static const QList<TFunction> table{{"ABS", 1, 1},    {"ROUND", 1, 2},    {"FLOOR", 1, 1},  {"CEILING", 1, 1},
                                        {"TRUNC", 1, 2},  {"SIGN", 1, 1},     {"POWER", 2, 2},  {"SQRT", 1, 1},
                                        {"MOD", 2, 2},    {"COALESCE", 2, 9}, {"IFNULL", 2, 2}, {"ISNULL", 2, 2},
                                        {"NULLIF", 2, 2}, {"GREATEST", 2, 9}, {"LEAST", 2, 9},  {"MAX", 2, 9},
                                        {"MIN", 2, 9},    {"本年累计", 1, 1}, {"个税", 1, 1}};
    return table;
}

using Node = TgzFormula::Node;
using NodeKind = TgzFormula::Node::Kind;

// Reads the tokens into nodes, checking what may stand where.
class TParser
{
public:
    // Null is the type of the NULL literal. It matches either number or text in CASE results and
    // in the item-type check.
    enum class Type
    {
        Number,
        Text,
        Truth,
        Null
    };
    struct Value
    {
        int node;
        Type type;
    };

    // Nodes go into the caller's vector and refer to each other by index.
    TParser(const RgzAccountfields& items, int position, const QList<Token>& tokens, std::vector<Node>& nodes)
        : m_items(items), m_position(position), m_tokens(tokens), m_nodes(nodes)
    {
    }

    // The whole formula must be read up to End. A bare comparison as the result is refused.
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
    bool UsesYearToDate() const { return m_yearToDate; }

private:
    const Token& Peek() const { return m_tokens[m_pos]; }
    const Token& Take() { return m_tokens[m_pos++]; }
    bool IsOp(const QString& op) const { return Peek().kind == Token::Op && Peek().text == op; }
    bool IsWord(const QString& word) const { return Peek().kind == Token::Word && Peek().text == word; }

    // Returns the new node's index, which the Value and the parent node's args keep.
    int Add(Node node)
    {
        m_nodes.push_back(std::move(node));
        return int(m_nodes.size()) - 1;
    }
    int Make(NodeKind kind, std::vector<int> args, const QString& text = {})
    {
        Node n{kind};
        n.args = std::move(args);
        n.text = text;
        return Add(std::move(n));
    }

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

    // Conditions joined by the word (OR, AND) into nodes of the kind, left to right.
    Value Joined(const QString& word, NodeKind kind, Value (TParser::*operand)())
    {
        // Left-associative: "a OR b OR c" becomes Or(Or(a, b), c). Both operands are parsed before
        // their types are checked, so a syntax error on the right is reported first.
        Value left = (this->*operand)();
        while (IsWord(word)) {
            Take();
            Value right = (this->*operand)();
            NeedTruth(left);
            NeedTruth(right);
            left = {Make(kind, {left.node, right.node}), Type::Truth};
        }
        return left;
    }
    // Binding from loosest to tightest: OR, AND, NOT, comparison, + and -, * / and postfix %, then
    // unary signs.
    Value Or() { return Joined(QStringLiteral("OR"), NodeKind::Or, &TParser::And); }
    Value And() { return Joined(QStringLiteral("AND"), NodeKind::And, &TParser::Not); }
    Value Not()
    {
        if (IsWord(QStringLiteral("NOT"))) {
            Take();
            Value v = Not();
            NeedTruth(v);
            return {Make(NodeKind::Not, {v.node}), Type::Truth};
        }
        return Comparison();
    }
    Value Comparison()
    {
        Value left = Additive();
        static const QStringList ops{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                     QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="),
                                     QStringLiteral(">=")};
        // Only one comparison is read. In "a < b < c" the second "<" is left over and is reported
        // as out of place.
        if (Peek().kind == Token::Op && ops.contains(Peek().text)) {
            // m_conditions is zero outside CASE WHEN conditions, so a comparison in a THEN result
            // or a function argument is refused.
            if (m_conditions == 0)
                throw TQmError(QStringLiteral("比较只能用在 CASE WHEN 的条件中"));
            QString op = Take().text;
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            Value right = Additive();
            NeedValue(left);
            NeedValue(right);
            // Null mixes with both types; only a number against a text is refused.
            if ((left.type == Type::Text && right.type == Type::Number) ||
                (left.type == Type::Number && right.type == Type::Text))
                throw TQmError(QStringLiteral("数字不能与文字比较"));
            return {Make(NodeKind::Compare, {left.node, right.node}, op), Type::Truth};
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
            Node n{NodeKind::IsNull};
            n.negated = negated;
            // An item is asked whether it is empty (an empty text too), not its value.
            if (m_nodes[size_t(left.node)].kind == NodeKind::Item) {
                n.kind = NodeKind::ItemIsNull;
                n.item = m_nodes[size_t(left.node)].item;
            } else {
                n.args = {left.node};
            }
            return {Add(std::move(n)), Type::Truth};
        }
        return left;
    }
    Value Additive()
    {
        Value left = Multiplicative();
        while (IsOp(QStringLiteral("+")) || IsOp(QStringLiteral("-"))) {
            const bool plus = Take().text == QLatin1String("+");
            Value right = Multiplicative();
            NeedNumber(left);
            NeedNumber(right);
            left = {Make(plus ? NodeKind::Add : NodeKind::Subtract, {left.node, right.node}), Type::Number};
        }
        return left;
    }
    Value Multiplicative()
    {
        Value left = Unary();
        for (;;) {
            // Postfix % takes everything multiplied so far: "a*10%" is (a*10)/100, which gives the
            // same value as a*(10/100).
            if (IsOp(QStringLiteral("%"))) {
                Take();
                NeedNumber(left);
                left = {Make(NodeKind::Percent, {left.node}), Type::Number};
            } else if (IsOp(QStringLiteral("*"))) {
                Take();
                Value right = Unary();
                NeedNumber(left);
                NeedNumber(right);
                left = {Make(NodeKind::Multiply, {left.node, right.node}), Type::Number};
            } else if (IsOp(QStringLiteral("/"))) {
                Take();
                Value right = Unary();
                NeedNumber(left);
                NeedNumber(right);
                const Node& divisor = m_nodes[size_t(right.node)];
                // Only a literal zero divisor is refused here. A divisor that is zero at run time
                // gives an empty value and sets zeroDivision.
                if (divisor.kind == NodeKind::Number && divisor.number == 0)
                    throw TQmError(QStringLiteral("公式中的除数是 0"));
                left = {Make(NodeKind::Divide, {left.node, right.node}), Type::Number};
            } else {
                return left;
            }
        }
    }
    Value Unary()
    {
        if (IsOp(QStringLiteral("-")) || IsOp(QStringLiteral("+"))) {
            const bool minus = Take().text == QLatin1String("-");
            Value v = Unary();
            NeedNumber(v);
            // Unary plus returns its operand without a node.
            return minus ? Value{Make(NodeKind::Negate, {v.node}), Type::Number} : v;
        }
        return Primary();
    }
    Value Primary()
    {
        const Token& t = Peek();
        switch (t.kind) {
        case Token::Number: {
            Take();
            // The text always carries a decimal point, for example ".5" becomes "0.5" and "3"
            // becomes "3.0". Sql writes this text as the literal, so the engine never receives an
            // integer literal from a formula.
            QString number = t.text;
            if (number.startsWith(QLatin1Char('.')))
                number.prepend(QLatin1Char('0'));
            if (!number.contains(QLatin1Char('.')))
                number += QStringLiteral(".0");
            else if (number.endsWith(QLatin1Char('.')))
                number += QLatin1Char('0');
            Node n{NodeKind::Number};
            n.text = number;
            n.number = number.toDouble();
            return {Add(std::move(n)), Type::Number};
        }
        case Token::Text: {
            Take();
            Node n{NodeKind::Text};
            n.text = t.text;
            return {Add(std::move(n)), Type::Text};
        }
        case Token::Label:
            Take();
            return Item(t.label);
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                Take();
                Value v = Or();
                Expect(QStringLiteral(")"), QStringLiteral("公式中缺少右括号"));
                return v;
            }
            // Unexpected never returns, so none of these cases runs on into the next.
            Unexpected();
        case Token::Word:
            if (t.text == QLatin1String("CASE"))
                return Case();
            if (t.text == QLatin1String("NULL")) {
                Take();
                return {Add(Node{NodeKind::Null}), Type::Null};
            }
            // Any word that is not a keyword is read as a function call.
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
        // Only items placed before the formula's own item may be used; this rule keeps the
        // calculation order valid.
        if (index == m_position)
            throw TQmError(QStringLiteral("公式不能用到项目自身\"%1\"").arg(item.FieldLabel));
        if (index > m_position)
            throw TQmError(
                QStringLiteral("公式用到了计算顺序在后的项目\"%1\": 只能用到排在它之前的项目").arg(item.FieldLabel));
        Node n{NodeKind::Item};
        n.item = index;
        return {Add(std::move(n)), item.IsText() ? Type::Text : Type::Number};
    }
    Value Case()
    {
        Take();
        if (!IsWord(QStringLiteral("WHEN")))
            throw TQmError(QStringLiteral("CASE 之后应是 WHEN 条件"));
        Node n{NodeKind::Case};
        // The CASE type starts as Null. NULL results do not fix it, so a CASE whose results are
        // all NULL stays Null.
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
            // The depth is raised only while the condition is read, so a comparison in the THEN
            // result is still refused.
            ++m_conditions;
            Value condition = Or();
            --m_conditions;
            NeedTruth(condition);
            Expect(QStringLiteral("THEN"), QStringLiteral("CASE 中 WHEN 之后缺少 THEN"));
            Value v = Or();
            result(v);
            n.args.push_back(condition.node);
            n.args.push_back(v.node);
        }
        if (IsWord(QStringLiteral("ELSE"))) {
            Take();
            Value v = Or();
            result(v);
            n.args.push_back(v.node);
            n.hasElse = true;
        }
        Expect(QStringLiteral("END"), QStringLiteral("CASE 缺少 END"));
        // The node's args hold pairs of condition and result, then the ELSE result last when
        // hasElse is set.
        return {Add(std::move(n)), type};
    }
    Value Call()
    {
        const Token name = Take();
        const TFunction* fn = nullptr;
        for (const TFunction& f : FunctionTable())
            if (name.text == QString::fromUtf8(f.name))
                fn = &f;
        if (!IsOp(QStringLiteral("(")))
            throw TQmError(QStringLiteral("函数%1之后缺少左括号").arg(name.text));
        Take();
        const bool yearToDate = name.text == QStringLiteral("本年累计");
        Node n{NodeKind::Call};
        n.text = name.text;
        Type type = Type::Number;
        if (yearToDate) {
            // The item itself, not its value: its sum over the earlier months, which are stored,
            // so any item of the set may be named, the formula's own too.
            if (Peek().kind != Token::Label)
                throw TQmError(QStringLiteral("本年累计的参数应是一个项目"));
            n.item = Take().label;
            if (m_items[n.item].IsText())
                throw TQmError(QStringLiteral("本年累计只能用于数字型项目"));
            m_yearToDate = true;
            Expect(QStringLiteral(")"), QStringLiteral("公式中缺少右括号"));
            return {Add(std::move(n)), Type::Number};
        }
        if (!IsOp(QStringLiteral(")"))) {
            for (;;) {
                Value v = Or();
                NeedValue(v);
                if (n.args.empty())
                    type = v.type;
                n.args.push_back(v.node);
                if (!IsOp(QStringLiteral(",")))
                    break;
                Take();
            }
        }
        Expect(QStringLiteral(")"), QStringLiteral("公式中缺少右括号"));
        // An unknown function is reported after its arguments, so errors inside the arguments are
        // seen first.
        if (!fn)
            throw TQmError(QStringLiteral("公式中有不认识的函数%1").arg(name.text));
        if (int(n.args.size()) < fn->minArgs || int(n.args.size()) > fn->maxArgs)
            throw TQmError(QStringLiteral("函数%1的参数个数不对").arg(name.text));
        // These functions return their first argument's type; all others return a number.
        const bool passesType = n.text == QLatin1String("COALESCE") || n.text == QLatin1String("NULLIF") ||
                                n.text == QLatin1String("IFNULL") || n.text == QLatin1String("ISNULL");
        return {Add(std::move(n)), passesType ? type : Type::Number};
    }

    const RgzAccountfields& m_items;
    int m_position;
    const QList<Token>& m_tokens;
    std::vector<Node>& m_nodes;
    int m_pos = 0;
    int m_conditions = 0; // depth of CASE WHEN conditions being read
    bool m_yearToDate = false;
};

// A number from a value: an empty one is not a number.
bool NumberOf(const TgzValue& v, double& out)
{
    if (v.kind != TgzValue::Kind::Number)
        return false;
    out = v.number;
    return true;
}

// Truth returns 1, 0 or this value.
constexpr int kUnknown = -1; // a condition on an empty value: neither true nor false

} // namespace

TgzFormula::TgzFormula(const TSqlDialect& dialect, const RgzAccountfields& items, int position, ColumnOf columnOf)
    : m_dialect(&dialect), m_items(items), m_columnOf(std::move(columnOf))
{
    // position is the formula's own item; only items before it may be used.
    const RgzAccountfield& self = items[position];
    const QList<Token> tokens = Tokenise(self.FieldFormula, LabelsOf(items), &Functions());
    TParser parser(items, position, tokens, m_nodes);
    const TParser::Value v = parser.Formula();
    // A Null result passes for either kind of item.
    if (self.IsText() && v.type == TParser::Type::Number)
        throw TQmError(QStringLiteral("字符型项目\"%1\"的公式应得出文字").arg(self.FieldLabel));
    if (!self.IsText() && v.type == TParser::Type::Text)
        throw TQmError(QStringLiteral("数字型项目\"%1\"的公式应得出数字").arg(self.FieldLabel));
    m_root = v.node;
    m_yearToDate = parser.UsesYearToDate();
    // Pure arithmetic is also flattened into steps, and Evaluate then uses them instead of walking
    // the tree.
    if (IsArithmetic(m_root))
        AddSteps(m_root);
    if (!m_yearToDate)
        m_expression = Sql(m_root);
    // The dialect is needed only while Sql runs here, and the pointer is cleared afterwards.
    m_dialect = nullptr;
}

const QStringList& TgzFormula::Functions()
{
    // Built once from the function table in the same order.
    static const QStringList names = [] {
        QStringList out;
        for (const TFunction& f : FunctionTable())
            out << QString::fromUtf8(f.name);
        return out;
    }();
    return names;
}

QString TgzFormula::Expression() const
{
    // 本年累计 needs earlier months' sums through a callback, which SQL text cannot carry.
    if (m_yearToDate)
        throw TQmError(QStringLiteral("本年累计只能在程序中计算"));
    return m_expression;
}

double TgzFormula::Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000};
    // 0..4 places use the table; any other count, negative ones included, uses pow.
    const double scale = decimals >= 0 && decimals <= 4 ? kScales[decimals] : std::pow(10.0, decimals);
    // A nudge of a few units in the last place: 2.675 is stored as 2.67499999..., and a clerk
    // rounds the 2.675 that was meant.
    const double scaled = value * scale * (1.0 + 8 * std::numeric_limits<double>::epsilon());
    const double rounded = std::round(scaled) / scale;
    // For example, -0.004 rounds to -0.0, which is returned as 0.0.
    return rounded == 0 ? 0.0 : rounded; // no -0
}

double TgzFormula::IncomeTax(double taxable)
{
    struct Bracket
    {
        double upTo;
        double rate;
        double deduction;
    };
    // Progressive brackets: the tax is taxable*rate - deduction for the first bracket whose limit
    // is not exceeded. For example, 50000 gives 50000*0.10 - 2520 = 2480. At 36000 both the first
    // and second brackets give 1080, so the steps join up.
    static const Bracket table[] = {{36000, 0.03, 0},
                                    {144000, 0.10, 2520},
                                    {300000, 0.20, 16920},
                                    {420000, 0.25, 31920},
                                    {660000, 0.30, 52920},
                                    {960000, 0.35, 85920},
                                    {std::numeric_limits<double>::infinity(), 0.45, 181920}};
    // Zero, negative and NaN amounts are taxed at 0.
    if (!(taxable > 0))
        return 0;
    for (const Bracket& b : table)
        if (taxable <= b.upTo)
            return taxable * b.rate - b.deduction;
    return 0;
}

TgzValue TgzFormula::Evaluate(const TgzValue* row, bool* zeroDivision, const YearToDate& yearToDate) const
{
    // Steps exist only for pure arithmetic; every other formula is evaluated on the tree.
    if (!m_steps.empty()) {
        double value = 0;
        return RunSteps(row, zeroDivision, value) ? TgzValue::Of(value) : TgzValue{};
    }
    return Eval(m_root, row, zeroDivision, yearToDate);
}

bool TgzFormula::IsArithmetic(int index) const
{
    // True only for numbers, numeric items, signs, % and the four operations when every operand
    // qualifies.
    const Node& n = m_nodes[size_t(index)];
    switch (n.kind) {
    case NodeKind::Number:
        return true;
    case NodeKind::Item:
        return !m_items[n.item].IsText();
    case NodeKind::Negate:
    case NodeKind::Percent:
    case NodeKind::Add:
    case NodeKind::Subtract:
    case NodeKind::Multiply:
    case NodeKind::Divide:
        return std::all_of(n.args.begin(), n.args.end(), [this](int arg) { return IsArithmetic(arg); });
    default:
        return false;
    }
}

void TgzFormula::AddSteps(int index)
{
    const Node& n = m_nodes[size_t(index)];
    // Post-order walk, giving postfix order: a+b*2 becomes a, b, 2, *, +.
    for (int arg : n.args)
        AddSteps(arg);
    m_steps.push_back({n.kind, n.item, n.number});
}

bool TgzFormula::RunSteps(const TgzValue* row, bool* zeroDivision, double& out) const
{
    // Two parallel stacks, one for values and one for presence. present false marks an empty
    // value.
    QVarLengthArray<double, 32> numbers;
    QVarLengthArray<bool, 32> present; // false: empty
    for (const Step& step : m_steps) {
        switch (step.op) {
        case NodeKind::Number:
            numbers.append(step.number);
            present.append(true);
            break;
        case NodeKind::Item: {
            const TgzValue& v = row[step.item];
            // An empty item counts as a present 0, as Eval does. A text value in the row makes the
            // operand empty.
            numbers.append(v.kind == TgzValue::Kind::Number ? v.number : 0); // an empty item counts as 0
            present.append(v.kind != TgzValue::Kind::Text);
            break;
        }
        case NodeKind::Negate:
            numbers.back() = -numbers.back();
            break;
        case NodeKind::Percent:
            numbers.back() /= 100.0;
            break;
        default: {
            const double b = numbers.back();
            const bool right = present.back();
            numbers.removeLast();
            present.removeLast();
            double& a = numbers.back();
            bool& left = present.back();
            // A zero divisor sets the flag and makes the result empty, as Eval does. The emptiness
            // then spreads through the later steps.
            if (step.op == NodeKind::Divide && right && b == 0) {
                if (zeroDivision)
                    *zeroDivision = true;
                left = false;
                break;
            }
            left = left && right;
            if (step.op == NodeKind::Add)
                a += b;
            else if (step.op == NodeKind::Subtract)
                a -= b;
            else if (step.op == NodeKind::Multiply)
                a *= b;
            else
                a /= b;
            break;
        }
        }
    }
    // The single value left on the stack is the result.
    out = numbers.back();
    return present.back();
}

int TgzFormula::Truth(int index, const TgzValue* row, bool* zeroDivision, const YearToDate& yearToDate) const
{
    const Node& n = m_nodes[size_t(index)];
    switch (n.kind) {
    case NodeKind::ItemIsNull: {
        const TgzValue& v = row[n.item];
        const bool empty = v.IsNull() || (v.kind == TgzValue::Kind::Text && v.text.isEmpty());
        // XOR with negated turns the result into IS NOT NULL.
        return empty != n.negated;
    }
    case NodeKind::IsNull:
        return Eval(n.args[0], row, zeroDivision, yearToDate).IsNull() != n.negated;
    case NodeKind::Not: {
        const int v = Truth(n.args[0], row, zeroDivision, yearToDate);
        return v == kUnknown ? kUnknown : !v;
    }
    case NodeKind::And:
    case NodeKind::Or: {
        // A part that decides (false for AND, true for OR) settles it, else an unknown part leaves it unknown.
        const int decides = n.kind == NodeKind::And ? 0 : 1;
        // The first operand is evaluated first. For example, with AND, a false first part gives 0
        // without evaluating the second. A false part on either side gives 0 even when the other
        // is unknown, while true and unknown give unknown.
        const int a = Truth(n.args[0], row, zeroDivision, yearToDate);
        if (a == decides)
            return decides;
        const int b = Truth(n.args[1], row, zeroDivision, yearToDate);
        if (b == decides)
            return decides;
        return a == kUnknown || b == kUnknown ? kUnknown : 1 - decides;
    }
    case NodeKind::Compare: {
        const TgzValue a = Eval(n.args[0], row, zeroDivision, yearToDate);
        const TgzValue b = Eval(n.args[1], row, zeroDivision, yearToDate);
        // A comparison with an empty value is unknown, so a CASE branch with such a condition is
        // not taken.
        if (a.IsNull() || b.IsNull())
            return kUnknown;
        int order;
        // Texts are ordered by QString::compare, which compares UTF-16 code units. The parser
        // makes sure both sides have the same type.
        if (a.kind == TgzValue::Kind::Text)
            order = QString::compare(a.text, b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1);
        else
            order = a.number < b.number ? -1 : (a.number == b.number ? 0 : 1);
        const QString& op = n.text;
        if (op == QLatin1String("="))
            return order == 0;
        if (op == QLatin1String("<>"))
            return order != 0;
        if (op == QLatin1String("<"))
            return order < 0;
        if (op == QLatin1String(">"))
            return order > 0;
        if (op == QLatin1String("<="))
            return order <= 0;
        return order >= 0;
    }
    default:
        return kUnknown;
    }
}

TgzValue TgzFormula::Eval(int index, const TgzValue* row, bool* zeroDivision, const YearToDate& yearToDate) const
{
    const Node& n = m_nodes[size_t(index)];
    auto arg = [&](int k) { return Eval(n.args[size_t(k)], row, zeroDivision, yearToDate); };
    double a = 0;
    double b = 0;
    switch (n.kind) {
    case NodeKind::Number:
        return TgzValue::Of(n.number);
    case NodeKind::Text:
        return TgzValue::Of(n.text);
    case NodeKind::Null:
        return {};
    case NodeKind::Item: {
        // An empty item counts as 0 (a number) or '' (a text).
        const TgzValue& v = row[n.item];
        // An empty item becomes 0 or ''. Empty values therefore come only from NULL, an unmatched
        // CASE, a zero divisor, an empty argument or a function result.
        if (!v.IsNull())
            return v;
        return m_items[n.item].IsText() ? TgzValue::Of(QString()) : TgzValue::Of(0.0);
    }
    case NodeKind::Negate:
        return NumberOf(arg(0), a) ? TgzValue::Of(-a) : TgzValue{};
    case NodeKind::Percent:
        return NumberOf(arg(0), a) ? TgzValue::Of(a / 100.0) : TgzValue{};
    case NodeKind::Add:
    case NodeKind::Subtract:
    case NodeKind::Multiply:
    case NodeKind::Divide: {
        const bool left = NumberOf(arg(0), a);
        const bool right = NumberOf(arg(1), b);
        // The divisor is checked before the dividend's emptiness, so the flag is set even when the
        // dividend is empty.
        if (n.kind == NodeKind::Divide && right && b == 0) {
            if (zeroDivision)
                *zeroDivision = true;
            return {};
        }
        if (!left || !right)
            return {};
        switch (n.kind) {
        case NodeKind::Add:
            return TgzValue::Of(a + b);
        case NodeKind::Subtract:
            return TgzValue::Of(a - b);
        case NodeKind::Multiply:
            return TgzValue::Of(a * b);
        default:
            return TgzValue::Of(a / b);
        }
    }
    case NodeKind::Case: {
        // For example, 5 args with an ELSE give 2 condition and result pairs.
        const size_t pairs = (n.args.size() - (n.hasElse ? 1 : 0)) / 2;
        for (size_t k = 0; k < pairs; ++k)
            if (Truth(n.args[2 * k], row, zeroDivision, yearToDate) == 1)
                return Eval(n.args[2 * k + 1], row, zeroDivision, yearToDate);
        return n.hasElse ? Eval(n.args.back(), row, zeroDivision, yearToDate) : TgzValue{};
    }
    case NodeKind::Call:
        break;
    default:
        return {}; // conditions stand only inside CASE
    }

    const QString& fn = n.text;
    if (fn == QStringLiteral("本年累计"))
        return TgzValue::Of(yearToDate ? yearToDate(n.item) : 0.0);
    if (fn == QLatin1String("COALESCE") || fn == QLatin1String("IFNULL") || fn == QLatin1String("ISNULL")) {
        // Returns the first argument that is not empty.
        for (size_t k = 0; k < n.args.size(); ++k)
            if (const TgzValue v = arg(int(k)); !v.IsNull())
                return v;
        return {};
    }
    if (fn == QLatin1String("NULLIF")) {
        const TgzValue x = arg(0);
        const TgzValue y = arg(1);
        // When either side is empty, x is returned as it is.
        if (x.IsNull() || y.IsNull())
            return x;
        const bool same = x.kind == TgzValue::Kind::Text ? x.text == y.text : x.number == y.number;
        return same ? TgzValue{} : x;
    }
    if (fn == QLatin1String("GREATEST") || fn == QLatin1String("LEAST") || fn == QLatin1String("MAX") ||
        fn == QLatin1String("MIN")) {
        const bool greatest = fn == QLatin1String("GREATEST") || fn == QLatin1String("MAX");
        bool any = false;
        double best = 0;
        for (size_t k = 0; k < n.args.size(); ++k) {
            double v = 0;
            if (!NumberOf(arg(int(k)), v))
                continue; // an empty value is left out
            // Empty arguments are skipped; when all are empty, the result is empty.
            if (!any || (greatest ? v > best : v < best))
                best = v;
            any = true;
        }
        return any ? TgzValue::Of(best) : TgzValue{};
    }
    // The remaining functions give an empty value when either argument is empty.
    if (!NumberOf(arg(0), a))
        return {};
    const bool second = n.args.size() > 1;
    if (second && !NumberOf(arg(1), b))
        return {};
    if (fn == QLatin1String("ABS"))
        return TgzValue::Of(std::abs(a));
    if (fn == QLatin1String("ROUND"))
        return TgzValue::Of(Round(a, second ? int(b) : 0));
    if (fn == QLatin1String("TRUNC")) {
        const double scale = std::pow(10.0, second ? int(b) : 0);
        // Cuts toward zero: TRUNC(-2.567, 2) gives -2.56.
        return TgzValue::Of(std::trunc(a * scale) / scale);
    }
    if (fn == QLatin1String("FLOOR"))
        return TgzValue::Of(std::floor(a));
    if (fn == QLatin1String("CEILING"))
        return TgzValue::Of(std::ceil(a));
    if (fn == QLatin1String("SIGN"))
        return TgzValue::Of(a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0));
    if (fn == QLatin1String("POWER"))
        return TgzValue::Of(std::pow(a, b));
    if (fn == QLatin1String("SQRT"))
        return a < 0 ? TgzValue{} : TgzValue::Of(std::sqrt(a));
    // The result takes the dividend's sign: MOD(-7, 3) gives -1. A zero divisor sets the flag, as
    // division does.
    if (fn == QLatin1String("MOD")) {
        if (b == 0) {
            if (zeroDivision)
                *zeroDivision = true;
            return {};
        }
        return TgzValue::Of(std::fmod(a, b));
    }
    if (fn == QStringLiteral("个税"))
        return TgzValue::Of(IncomeTax(a));
    return {};
}

QString TgzFormula::Sql(int index) const
{
    // Every compound part is wrapped in parentheses, so the SQL never depends on an engine's
    // operator precedence.
    const Node& n = m_nodes[size_t(index)];
    auto arg = [&](int k) { return Sql(n.args[size_t(k)]); };
    // m_columnOf, when given, supplies the column text; otherwise the item's FieldName is used.
    auto column = [&](int item) { return m_columnOf ? m_columnOf(m_items[item]) : m_items[item].FieldName(); };
    switch (n.kind) {
    case NodeKind::Number:
        return n.text;
    case NodeKind::Text:
        return m_dialect->TextLiteral(n.text);
    case NodeKind::Null:
        return QStringLiteral("NULL");
    case NodeKind::Item:
        // Items are coalesced to 0 or '', matching Eval's treatment of empty items.
        return m_items[n.item].IsText() ? QStringLiteral("COALESCE(%1, '')").arg(column(n.item))
                                        : QStringLiteral("COALESCE(%1, 0)").arg(column(n.item));
    case NodeKind::ItemIsNull: {
        const QString c = column(n.item);
        const QString empty = m_items[n.item].IsText() ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c)
                                                       : QStringLiteral("(%1 IS NULL)").arg(c);
        return n.negated ? QStringLiteral("(NOT %1)").arg(empty) : empty;
    }
    case NodeKind::IsNull:
        return QStringLiteral("(%1 IS %2NULL)").arg(arg(0), n.negated ? QStringLiteral("NOT ") : QString());
    case NodeKind::Negate:
        return QStringLiteral("(-%1)").arg(arg(0));
    case NodeKind::Percent:
        return QStringLiteral("(%1 / 100.0)").arg(arg(0));
    case NodeKind::Add:
        return QStringLiteral("(%1 + %2)").arg(arg(0), arg(1));
    case NodeKind::Subtract:
        return QStringLiteral("(%1 - %2)").arg(arg(0), arg(1));
    case NodeKind::Multiply:
        return QStringLiteral("(%1 * %2)").arg(arg(0), arg(1));
    case NodeKind::Divide:
        // NULLIF turns a zero divisor into NULL, matching the empty result Eval gives.
        return QStringLiteral("(%1 / NULLIF(%2, 0))").arg(arg(0), arg(1));
    case NodeKind::Compare:
        return QStringLiteral("(%1 %2 %3)").arg(arg(0), n.text, arg(1));
    case NodeKind::And:
        return QStringLiteral("(%1 AND %2)").arg(arg(0), arg(1));
    case NodeKind::Or:
        return QStringLiteral("(%1 OR %2)").arg(arg(0), arg(1));
    case NodeKind::Not:
        return QStringLiteral("(NOT %1)").arg(arg(0));
    case NodeKind::Case: {
        QString sql = QStringLiteral("(CASE");
        const size_t pairs = (n.args.size() - (n.hasElse ? 1 : 0)) / 2;
        for (size_t k = 0; k < pairs; ++k)
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(arg(int(2 * k)), arg(int(2 * k + 1)));
        if (n.hasElse)
            sql += QStringLiteral(" ELSE %1").arg(Sql(n.args.back()));
        return sql + QStringLiteral(" END)");
    }
    case NodeKind::Call: {
        QStringList args;
        for (size_t k = 0; k < n.args.size(); ++k)
            args << arg(int(k));
        QString name = n.text;
        if (name == QStringLiteral("个税")) {
            const QString x = args[0];
            // The same brackets as IncomeTax. Non-positive amounts give 0.0, but a NULL amount
            // gives NULL here, where IncomeTax is never reached.
            return QStringLiteral("(CASE WHEN %1 <= 0 THEN 0.0 WHEN %1 <= 36000 THEN %1 * 0.03 WHEN %1 <= 144000 THEN "
                                  "%1 * 0.10 - 2520 WHEN %1 <= 300000 THEN %1 * 0.20 - 16920 WHEN %1 <= 420000 THEN "
                                  "%1 * 0.25 - 31920 WHEN %1 <= 660000 THEN %1 * 0.30 - 52920 WHEN %1 <= 960000 THEN "
                                  "%1 * 0.35 - 85920 ELSE %1 * 0.45 - 181920 END)")
                .arg(x);
        }
        // The engines name the larger and smaller of several values differently.
        const bool sqlite = m_dialect->Engine() == TDbEngine::Sqlite;
        // SQLite uses multi-argument MAX and MIN; the other engines use GREATEST and LEAST. IFNULL
        // and ISNULL are both written as COALESCE.
        if (name == QLatin1String("MAX") || name == QLatin1String("GREATEST"))
            name = sqlite ? QStringLiteral("MAX") : QStringLiteral("GREATEST");
        else if (name == QLatin1String("MIN") || name == QLatin1String("LEAST"))
            name = sqlite ? QStringLiteral("MIN") : QStringLiteral("LEAST");
        else if (name == QLatin1String("IFNULL") || name == QLatin1String("ISNULL"))
            name = QStringLiteral("COALESCE");
        // The dialect writes every other call in its own spelling.
        return m_dialect->FormulaCall(name, args);
    }
    }
    return {};
}

QStringList TgzFormula::UsedLabels(const QString& formula, const QStringList& labels)
{
    QStringList used;
    // Unknown words are not checked here. Each label is listed once, in the order it first
    // appears.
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
    // Replacing from the last token back keeps the earlier tokens' start offsets valid when the
    // new label has a different length. Only label tokens are replaced, so a quoted text that
    // contains the old label stays as written.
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
    // Narrowed first, so the checks treat full-width characters like their ASCII forms. For
    // example, full-width "１２" counts as a number.
    for (QChar c : label)
        narrow += Narrow(c);
    bool number = false;
    narrow.toDouble(&number);
    if (number)
        return QStringLiteral("项目名称不能是数字");
    const QString upper = narrow.toUpper();
    if (Keywords().contains(upper) || Functions().contains(upper))
        return QStringLiteral("项目名称不能是保留字\"%1\"").arg(label);
    // Letters, digits and underscore pass, and so does every non-ASCII character left after
    // narrowing. ASCII spaces, quotes, brackets and operator signs are refused.
    for (QChar c : narrow)
        if (c.isSpace() || !(IsWordChar(c) || c.unicode() > 127))
            return QStringLiteral("项目名称\"%1\"中不能有空格、引号、括号或运算符号").arg(label);
    return {};
}
