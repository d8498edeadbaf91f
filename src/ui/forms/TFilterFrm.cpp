/*
 * A dialog that builds a filter expression over a TDataSet one condition at a time. The user picks
 * a field, an operator and a value, and MakeCondition appends a Condition. The bracket and
 * connector radio buttons then edit the current line, and RebuildList recomposes every line's
 * composed text, which FilterText joins. In filter mode (EditFilter, modal) CanClose compiles that
 * text with TFilterParser, and on OK it becomes the data set's filter with filtering switched on.
 * In find mode (FindRecord, modeless) the same text is set with filtering off, and FindFirst,
 * FindNext, FindPrior and FindLast step through the matches. The dialog registers as an observer
 * of its data set and closes when told the set is destroyed.
 */
#include "ui/forms/TFilterFrm.h"

#include "data/TDataSet.h"
#include "data/TFilterParser.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Captions in the same order as TextOperatorTexts. FieldChosen takes the first n of both lists, so
// the six comparisons must stay first and "=" and "<>" first of all, or numbers and truth values
// get the wrong operators.
const QStringList& TextOperatorCaptions()
{
    static const QStringList captions = QStringLiteral("等于,不等于,大于,小于,大于等于,小于等于,包含,不包含,以...开头,"
                                                       "不以...开头,以...结尾,不以...结尾")
                                            .split(QLatin1Char(','));
    return captions;
}

// The operators as written into the filter text. The last six are keys that TextOperatorParts
// turns into like patterns, where x stands for the value: "like x%" means begins with, "like %x"
// means ends with.
const QStringList& TextOperatorTexts()
{
    static const QStringList texts = {
        QStringLiteral("="),           QStringLiteral("<>"),       QStringLiteral(">"),
        QStringLiteral("<"),           QStringLiteral(">="),       QStringLiteral("<="),
        QStringLiteral("like"),        QStringLiteral("not like"), QStringLiteral("like x%"),
        QStringLiteral("not like x%"), QStringLiteral("like %x"),  QStringLiteral("not like %x")};
    return texts;
}

// The part of a text condition before and after the value.
QPair<QString, QString> TextOperatorParts(const QString& op)
{
    // For op "like" and value ab this gives " like '%" and "%'", composed as " like '%ab%'". Any
    // other op, such as ">=", falls through to " >= '" and "'".
    if (op == QLatin1String("like"))
        return {QStringLiteral(" like '%"), QStringLiteral("%'")};
    if (op == QLatin1String("not like"))
        return {QStringLiteral(" not like '%"), QStringLiteral("%'")};
    if (op == QLatin1String("like x%"))
        return {QStringLiteral(" like '"), QStringLiteral("%'")};
    if (op == QLatin1String("not like x%"))
        return {QStringLiteral(" not like '"), QStringLiteral("%'")};
    if (op == QLatin1String("like %x"))
        return {QStringLiteral(" like '%"), QStringLiteral("'")};
    if (op == QLatin1String("not like %x"))
        return {QStringLiteral(" not like '%"), QStringLiteral("'")};
    return {QLatin1Char(' ') + op + QStringLiteral(" '"), QStringLiteral("'")};
}

// A value between single quotes in the filter text: a quote in it is doubled.
QString Quoted(QString value)
{
    // Doubles each quote, so O'Neil becomes O''Neil. MakeCondition calls it after LikeLiteral, so
    // the brackets added for wildcards are not touched.
    return value.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// A value inside a like pattern: wildcards typed by the user stand for themselves.
QString LikeLiteral(QString value)
{
    // Wraps each of [, % and _ in brackets, so 50%_a becomes 50[%][_]a. The [ is replaced first;
    // done last, it would turn the [%] just added into [[]%].
    return value.replace(QLatin1Char('['), QStringLiteral("[[]"))
        .replace(QLatin1Char('%'), QStringLiteral("[%]"))
        .replace(QLatin1Char('_'), QStringLiteral("[_]"));
}

// The id given here is what idClicked and checkedId report, so the enum values below serve as the
// button ids.
QRadioButton* AddRadio(QButtonGroup* group, int id, const QString& caption, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    group->addButton(radio, id);
    return radio;
}

// Ids of the bracket radios. LineChosen and BracketChosen map them to and from a Condition's
// bracket string: "(", ")" or empty.
enum Bracket
{
    LeftBracket,
    RightBracket,
    NoBracket
};
// Ids of the connector radios, mapped to and from the connector strings " and", " or" or empty.
enum Connector
{
    AndConnector,
    OrConnector,
    NoConnector
};
// Ids of the search direction radios. FindNext treats any id other than Backward, FirstRow or
// LastRow as Forward.
enum Direction
{
    Forward,
    Backward,
    FirstRow,
    LastRow
};

} // namespace

// Builds the controls of both modes at once; InitFrm later shows or hides the find row and the OK
// and Cancel buttons. The signals are connected only at the end, after every control exists.
TFilterFrm::TFilterFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("FilterFrm"));
    setWindowTitle(QStringLiteral("过滤/筛选"));
    resize(560, 400);
    auto* layout = new QVBoxLayout(ClientArea());

    // Field, operator, value.
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("对象"), ClientArea()), 0, 0);
    top->addWidget(new QLabel(QStringLiteral("运算符"), ClientArea()), 0, 1);
    top->addWidget(new QLabel(QStringLiteral("值"), ClientArea()), 0, 2);
    m_field = new TqmComboBox(ClientArea());
    m_field->setObjectName(QStringLiteral("cbField1"));
    m_operator = new TqmComboBox(ClientArea());
    m_operator->setObjectName(QStringLiteral("cbOperator1"));
    m_valuePages = new QStackedWidget(ClientArea());
    m_valuePages->setObjectName(QStringLiteral("pnlValue1"));
    // Page 0 must stay the empty page: FieldChosen shows it with setCurrentIndex(0) for a field
    // that takes no value.
    m_valuePages->addWidget(new QWidget(m_valuePages)); // no value box
    m_textValue = new TqmEdit(m_valuePages);
    m_textValue->setObjectName(QStringLiteral("edtValue1"));
    m_valuePages->addWidget(m_textValue);
    m_memoValue = new TqmMemo(m_valuePages);
    m_memoValue->setObjectName(QStringLiteral("memValue1"));
    m_memoValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_valuePages->addWidget(m_memoValue);
    m_dateValue = new TqmDateTimePicker(m_valuePages);
    m_dateValue->setObjectName(QStringLiteral("dtpValue1"));
    m_valuePages->addWidget(m_dateValue);
    auto* booleans = new QWidget(m_valuePages);
    booleans->setObjectName(QStringLiteral("rgValue1"));
    auto* booleanLayout = new QHBoxLayout(booleans);
    booleanLayout->setContentsMargins(0, 0, 0, 0);
    auto* booleanGroup = new QButtonGroup(booleans);
    // Ids 0 and 1 of a group of their own. The radio texts are left empty here and set by
    // FieldChosen.
    m_falseValue = AddRadio(booleanGroup, 0, QString(), "rbValueFalse1", booleans);
    m_trueValue = AddRadio(booleanGroup, 1, QString(), "rbValueTrue1", booleans);
    booleanLayout->addWidget(m_falseValue);
    booleanLayout->addWidget(m_trueValue);
    m_valuePages->addWidget(booleans);
    m_valuePages->setMaximumHeight(60);
    m_make = new QPushButton(QStringLiteral("生成"), ClientArea());
    m_make->setObjectName(QStringLiteral("btnMake1"));
    // Not an auto-default button, so it cannot become the dialog's default button when it has
    // focus. The same applies to the other push buttons below.
    m_make->setAutoDefault(false);
    top->addWidget(m_field, 1, 0);
    top->addWidget(m_operator, 1, 1);
    top->addWidget(m_valuePages, 1, 2);
    top->addWidget(m_make, 1, 3, Qt::AlignTop);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    // The list and the editing of its lines.
    auto* middle = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("指令列表"), ClientArea()));
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("lstCommands1"));
    listColumn->addWidget(m_list, 1);
    middle->addLayout(listColumn, 1);

    auto* side = new QVBoxLayout;
    auto* bracketBox = new QGroupBox(QStringLiteral("括号"), ClientArea());
    bracketBox->setObjectName(QStringLiteral("gbBracket1"));
    auto* bracketLayout = new QVBoxLayout(bracketBox);
    m_brackets = new QButtonGroup(this);
    bracketLayout->addWidget(AddRadio(m_brackets, LeftBracket, QStringLiteral("左括号"), "rbLeftBracket1", bracketBox));
    bracketLayout->addWidget(
        AddRadio(m_brackets, RightBracket, QStringLiteral("右括号"), "rbRightBracket1", bracketBox));
    bracketLayout->addWidget(AddRadio(m_brackets, NoBracket, QStringLiteral("无括号"), "rbNoBracket1", bracketBox));
    // Starts on "no bracket" and "no relation", the buttons LineChosen checks for the empty
    // bracket and connector strings.
    m_brackets->button(NoBracket)->setChecked(true);
    side->addWidget(bracketBox);
    auto* connectorBox = new QGroupBox(QStringLiteral("与下一条指令的关系"), ClientArea());
    connectorBox->setObjectName(QStringLiteral("gbRelation1"));
    auto* connectorLayout = new QVBoxLayout(connectorBox);
    m_connectors = new QButtonGroup(this);
    connectorLayout->addWidget(AddRadio(m_connectors, AndConnector, QStringLiteral("并且"), "rbAnd1", connectorBox));
    connectorLayout->addWidget(AddRadio(m_connectors, OrConnector, QStringLiteral("或者"), "rbOr1", connectorBox));
    connectorLayout->addWidget(AddRadio(m_connectors, NoConnector, QStringLiteral("无关系"), "rbNone1", connectorBox));
    m_connectors->button(NoConnector)->setChecked(true);
    side->addWidget(connectorBox);
    m_clear = new QPushButton(QStringLiteral("清除"), ClientArea());
    m_clear->setObjectName(QStringLiteral("btnClear1"));
    m_clear->setAutoDefault(false);
    side->addWidget(m_clear);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);

    // The find row (find mode only).
    m_findRow = new QWidget(ClientArea());
    m_findRow->setObjectName(QStringLiteral("pnlFind1"));
    auto* findLayout = new QHBoxLayout(m_findRow);
    findLayout->setContentsMargins(0, 0, 0, 0);
    m_find = new QPushButton(QStringLiteral("开始查找"), m_findRow);
    m_find->setObjectName(QStringLiteral("btnFind1"));
    m_findNext = new QPushButton(QStringLiteral("查找下一个(&F)"), m_findRow);
    m_findNext->setObjectName(QStringLiteral("btnFindNext1"));
    // Stays disabled until StartFind has found a first match.
    m_findNext->setEnabled(false);
    auto* directionBox = new QGroupBox(QStringLiteral("查找方向"), m_findRow);
    directionBox->setObjectName(QStringLiteral("gbDirection1"));
    auto* directionLayout = new QHBoxLayout(directionBox);
    m_directions = new QButtonGroup(this);
    directionLayout->addWidget(AddRadio(m_directions, Forward, QStringLiteral("向前"), "rbForward1", directionBox));
    directionLayout->addWidget(AddRadio(m_directions, Backward, QStringLiteral("向后"), "rbBackward1", directionBox));
    directionLayout->addWidget(AddRadio(m_directions, FirstRow, QStringLiteral("首条"), "rbFirst1", directionBox));
    directionLayout->addWidget(AddRadio(m_directions, LastRow, QStringLiteral("尾条"), "rbLast1", directionBox));
    m_directions->button(Forward)->setChecked(true);
    m_findCancel = new QPushButton(QStringLiteral("取消"), m_findRow);
    m_findCancel->setObjectName(QStringLiteral("btnFindCancel1"));
    for (QPushButton* b : {m_find, m_findNext, m_findCancel})
        b->setAutoDefault(false);
    findLayout->addWidget(m_find);
    findLayout->addWidget(m_findNext);
    findLayout->addWidget(directionBox, 1);
    findLayout->addWidget(m_findCancel);
    layout->addWidget(m_findRow);

    m_status = new QStatusBar(ClientArea());
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    ConnectGuarded(m_field, &QComboBox::currentIndexChanged, this, &TFilterFrm::FieldChosen);
    ConnectGuarded(m_make, &QPushButton::clicked, this, &TFilterFrm::MakeCondition);
    ConnectGuarded(m_list, &QListWidget::currentRowChanged, this, &TFilterFrm::LineChosen);
    ConnectGuarded(m_brackets, &QButtonGroup::idClicked, this, &TFilterFrm::BracketChosen);
    ConnectGuarded(m_connectors, &QButtonGroup::idClicked, this, &TFilterFrm::ConnectorChosen);
    ConnectGuarded(m_clear, &QPushButton::clicked, this, &TFilterFrm::ClearLine);
    ConnectGuarded(m_find, &QPushButton::clicked, this, &TFilterFrm::StartFind);
    ConnectGuarded(m_findNext, &QPushButton::clicked, this, &TFilterFrm::FindNext);
    // After a miss disables "find next", picking another direction enables it again, but only when
    // a search has already found a match.
    ConnectGuarded(m_directions, &QButtonGroup::idClicked, this, [this] { m_findNext->setEnabled(m_searched); });
    // In find mode the window carries WA_DeleteOnClose, so this close also deletes it.
    connect(m_findCancel, &QPushButton::clicked, this, &QWidget::close);
}

// Unregisters from the data set. When DataSetDestroyed has already cleared m_dataSet, the set is
// not touched.
TFilterFrm::~TFilterFrm()
{
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
}

// Modal filter editing. Only on Accepted is the data set's filter text replaced and filtering
// switched on; any other result leaves the data set as it was.
bool TFilterFrm::EditFilter(TDataSet& dataSet, QWidget* parent)
{
    TFilterFrm dialog(parent);
    dialog.InitFrm(&dataSet, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dataSet.SetFilterText(dialog.FilterText());
    dataSet.SetFiltered(true);
    return true;
}

// Modeless find window that deletes itself on close, so a caller must not use the returned pointer
// after the window has closed.
TFilterFrm* TFilterFrm::FindRecord(TDataSet& dataSet, QWidget* parent)
{
    auto* window = new TFilterFrm(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->InitFrm(&dataSet, true);
    window->show();
    return window;
}

// May be called again: observation moves from the previous data set to the new one before anything
// else changes.
void TFilterFrm::InitFrm(TDataSet* dataSet, bool findMode)
{
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
    m_dataSet = dataSet;
    m_dataSet->AddObserver(this);
    m_findMode = findMode;

    m_field->blockSignals(true);
    m_field->clear();
    // Only visible, non-calculated, non-Blob fields are offered. The item data holds the field's
    // index in the data set, not the combo row: with field 0 hidden, row 0 carries 1.
    for (int f = 0; f < dataSet->FieldCount(); ++f) {
        const TField* field = dataSet->Field(f);
        if (field->Visible() && !field->Calculated() && field->Kind() != TFieldKind::Blob)
            m_field->addItem(field->DisplayLabel(), f);
    }
    // Filling happens with signals blocked and the index forced to -1. The setCurrentIndex(0)
    // below is then a real change, so FieldChosen runs exactly once for the first field.
    m_field->setCurrentIndex(-1);
    m_field->blockSignals(false);
    if (m_field->count() > 0)
        m_field->setCurrentIndex(0);

    // Find mode shows the find row in place of OK and Cancel and keeps the window on top of other
    // windows.
    m_findRow->setVisible(findMode);
    OkButton()->setVisible(!findMode);
    CancelButton()->setVisible(!findMode);
    if (findMode) {
        setWindowTitle(QStringLiteral("定位"));
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    } else {
        setWindowTitle(QStringLiteral("过滤/筛选"));
    }
}

// Resets the operators and the value kind, then fills them in for the chosen field. A field
// missing from the table below, or no field at all, leaves ValueKind::None with no operators and
// disables "生成".
void TFilterFrm::FieldChosen(int index)
{
    m_operator->clear();
    m_operatorTexts.clear();
    m_valueKind = ValueKind::None;
    const TField* field = index >= 0 && m_dataSet ? m_dataSet->Field(m_field->itemData(index).toInt()) : nullptr;
    QStringList captions;
    if (field) {
        // Texts take every operator (-1: all), numbers and dates the six comparisons, truth
        // values = and <>; pictures none.
        static const struct
        {
            TFieldKind kind;
            ValueKind value;
            qsizetype operators;
        } kinds[] = {{TFieldKind::WideString, ValueKind::Text, -1}, {TFieldKind::Memo, ValueKind::Memo, -1},
                     {TFieldKind::Integer, ValueKind::Number, 6},   {TFieldKind::Float, ValueKind::Number, 6},
                     {TFieldKind::Boolean, ValueKind::Boolean, 2},  {TFieldKind::Date, ValueKind::Date, 6},
                     {TFieldKind::DateTime, ValueKind::Date, 6}};
        // A kind found in the table sets the count: -1 makes mid return the whole list (12
        // operators), 6 gives "=" through "<=", and 2 gives "=" and "<>". A kind not found keeps
        // 0, so both lists come out empty.
        qsizetype operators = 0;
        for (const auto& k : kinds)
            if (k.kind == field->Kind()) {
                m_valueKind = k.value;
                operators = k.operators;
            }
        captions = TextOperatorCaptions().mid(0, operators);
        m_operatorTexts = TextOperatorTexts().mid(0, operators);
    }
    // m_operatorTexts runs parallel to these items, so MakeCondition can look up the operator text
    // by the combo index.
    m_operator->addItems(captions);
    if (!captions.isEmpty())
        m_operator->setCurrentIndex(0);

    // Shows the value page for the kind. Text and Number share the one-line edit, which is
    // cleared; a date starts at today.
    switch (m_valueKind) {
    case ValueKind::Text:
    case ValueKind::Number:
        m_textValue->clear();
        m_valuePages->setCurrentWidget(m_textValue);
        break;
    case ValueKind::Memo:
        m_memoValue->clear();
        m_valuePages->setCurrentWidget(m_memoValue);
        break;
    case ValueKind::Date:
        m_dateValue->setDate(QDate::currentDate());
        m_valuePages->setCurrentWidget(m_dateValue);
        break;
    case ValueKind::Boolean:
        // The field's texts for false and true, as the grid shows them.
        // The condition names the stored truth value, as the filter expression does.
        m_falseValue->setText(QStringLiteral("False"));
        m_trueValue->setText(QStringLiteral("True"));
        m_falseValue->setChecked(true);
        m_valuePages->setCurrentWidget(m_falseValue->parentWidget());
        break;
    case ValueKind::None:
        m_valuePages->setCurrentIndex(0);
        break;
    }
    m_make->setEnabled(m_valueKind != ValueKind::None);
}

// Appends one condition built from the field, operator and value. For field NAME labelled 姓名, op
// "like" and value a'b, the text is NAME like '%a''b%' and the caption is 姓名包含"a'b". It does
// nothing without a value kind, an operator or a data set.
void TFilterFrm::MakeCondition()
{
    const int opIndex = m_operator->currentIndex();
    if (m_valueKind == ValueKind::None || opIndex < 0 || !m_dataSet)
        return;
    const TField* field = m_dataSet->Field(m_field->currentData().toInt());
    const QString op = m_operatorTexts.value(opIndex);
    const QString opCaption = m_operator->currentText();

    QString value; // as written into the filter text
    QString shown; // as written into the caption
    switch (m_valueKind) {
    case ValueKind::Text:
        value = shown = m_textValue->text();
        break;
    case ValueKind::Memo:
        value = shown = m_memoValue->toPlainText();
        break;
    case ValueKind::Number: {
        // A number must parse as a double after trimming; it is written unquoted, as in AGE >= 30.
        // Otherwise the user is told and the focus goes back to the edit.
        value = shown = m_textValue->text().trimmed();
        bool ok = false;
        value.toDouble(&ok);
        if (!ok) {
            ShowInfo(QStringLiteral("请输入数值"));
            m_textValue->setFocus();
            return;
        }
        break;
    }
    case ValueKind::Boolean:
        // The truth value goes into the text as 1 or 0, while the caption shows the radio's text.
        value = m_trueValue->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        shown = m_trueValue->isChecked() ? m_trueValue->text() : m_falseValue->text();
        break;
    case ValueKind::Date:
        shown = m_dateValue->date().toString(QStringLiteral("yyyy-MM-dd"));
        // A date is written quoted in yyyy-MM-dd form, and the caption shows it unquoted.
        value = QLatin1Char('\'') + shown + QLatin1Char('\'');
        break;
    case ValueKind::None:
        return;
    }

    Condition c;
    if (m_valueKind == ValueKind::Text || m_valueKind == ValueKind::Memo) {
        const auto parts = TextOperatorParts(op);
        // Every op that contains "like" gets its wildcards escaped. A plain comparison on text is
        // only quote-doubled, so its % and _ stay as typed.
        const bool like = op.contains(QStringLiteral("like"));
        c.text = field->FieldName() + parts.first + Quoted(like ? LikeLiteral(value) : value) + parts.second;
    } else {
        c.text = field->FieldName() + QLatin1Char(' ') + op + QLatin1Char(' ') + value;
    }
    // A caption with "..." takes the quoted value in that place: 以...开头 with x gives 姓名以"x"开头. Any
    // other caption is followed by the value.
    const QString quotedShown = QLatin1Char('"') + shown + QLatin1Char('"');
    c.caption = opCaption.contains(QStringLiteral("..."))
                    ? field->DisplayLabel() + QString(opCaption).replace(QStringLiteral("..."), quotedShown)
                    : field->DisplayLabel() + opCaption + quotedShown;
    m_conditions.append(c);
    // The new line goes last and becomes the selected one.
    RebuildList(int(m_conditions.size()) - 1);
}

// Recomputes every line's composed text from its text, bracket and connector. With bracket "(",
// text A = 1 and connector " and", it gives (A = 1 and. List signals are blocked while refilling,
// and LineChosen then runs once for whatever row is current afterwards.
void TFilterFrm::RebuildList(int select)
{
    m_list->blockSignals(true);
    m_list->clear();
    for (Condition& c : m_conditions) {
        if (c.bracket == QLatin1String("(")) {
            c.composed = QLatin1Char('(') + c.text + c.connector;
            m_list->addItem(QLatin1Char('(') + c.caption + c.connectorCaption);
        } else if (c.bracket == QLatin1String(")")) {
            c.composed = c.text + QLatin1Char(')') + c.connector;
            m_list->addItem(c.caption + QLatin1Char(')') + c.connectorCaption);
        } else {
            c.composed = c.text + c.connector;
            m_list->addItem(c.caption + c.connectorCaption);
        }
    }
    m_list->blockSignals(false);
    if (select >= 0 && select < m_list->count())
        m_list->setCurrentRow(select);
    LineChosen(m_list->currentRow());
}

// Shows the line's composed text in the status bar and checks the radios to match it. setChecked
// does not emit idClicked, so this never writes back through BracketChosen or ConnectorChosen.
// Out-of-range rows only clear the status bar.
void TFilterFrm::LineChosen(int row)
{
    if (row < 0 || row >= m_conditions.size()) {
        m_status->clearMessage();
        return;
    }
    const Condition& c = m_conditions[row];
    m_status->showMessage(c.composed);
    m_brackets
        ->button(c.bracket == QLatin1String("(")   ? LeftBracket
                 : c.bracket == QLatin1String(")") ? RightBracket
                                                   : NoBracket)
        ->setChecked(true);
    m_connectors
        ->button(c.connector == QLatin1String(" and")  ? AndConnector
                 : c.connector == QLatin1String(" or") ? OrConnector
                                                       : NoConnector)
        ->setChecked(true);
}

// Sets the bracket of the selected line; with no line selected the click changes nothing.
void TFilterFrm::BracketChosen(int id)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_conditions.size())
        return;
    m_conditions[row].bracket = id == LeftBracket    ? QStringLiteral("(")
                                : id == RightBracket ? QStringLiteral(")")
                                                     : QString();
    RebuildList(row);
}

void TFilterFrm::ConnectorChosen(int id)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_conditions.size())
        return;
    Condition& c = m_conditions[row];
    // The leading space keeps the connector apart from the value, as in A = 1 and.
    c.connector = id == AndConnector ? QStringLiteral(" and") : id == OrConnector ? QStringLiteral(" or") : QString();
    c.connectorCaption = id == AndConnector  ? QStringLiteral(" 并且")
                         : id == OrConnector ? QStringLiteral(" 或者")
                                             : QString();
    RebuildList(row);
}

// Removes the selected line, then selects the first remaining line, if any.
void TFilterFrm::ClearLine()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_conditions.size())
        return;
    m_conditions.removeAt(row);
    RebuildList(0);
    m_status->clearMessage();
}

// Joins the lines, each with a leading space: "(A = 1 or" and "B = 2)" give " (A = 1 or B = 2)".
// No lines give an empty text. The last line's connector is kept as set.
QString TFilterFrm::FilterText() const
{
    QString text;
    for (const Condition& c : m_conditions)
        text += QLatin1Char(' ') + c.composed;
    return text;
}

bool TFilterFrm::CanClose()
{
    // A text the data set cannot read (brackets or relations set wrongly) is said here,
    // while the lines can still be mended.
    try {
        // Without a data set nothing is compiled and closing is allowed.
        if (m_dataSet)
            TFilterParser::Compile(FilterText(), *m_dataSet);
    } catch (const TQmError& error) {
        ShowInfo(error.Message());
        return false;
    }
    return true;
}

// Filtering is switched off before the text is set, so the whole data set is searched with the
// text as the search condition. m_searched is cleared first, so a failed start leaves "find next"
// disabled.
void TFilterFrm::StartFind()
{
    if (!m_dataSet)
        return;
    m_searched = false;
    m_findNext->setEnabled(false);
    try {
        m_dataSet->SetFiltered(false);
        m_dataSet->SetFilterText(FilterText());
    } catch (const TQmError& error) {
        ShowInfo(error.Message());
        return;
    }
    if (!m_dataSet->FindFirst()) {
        ShowInfo(QStringLiteral("没有找到相匹配的记录."));
        return;
    }
    m_searched = true;
    m_findNext->setEnabled(true);
}

// Steps in the checked direction from the current match. A miss disables "find next" but keeps
// m_searched, so picking a direction enables it again.
void TFilterFrm::FindNext()
{
    if (!m_dataSet)
        return;
    bool found = false;
    switch (m_directions->checkedId()) {
    case Backward:
        found = m_dataSet->FindPrior();
        break;
    case FirstRow:
        found = m_dataSet->FindFirst();
        break;
    case LastRow:
        found = m_dataSet->FindLast();
        break;
    default:
        found = m_dataSet->FindNext();
    }
    m_findNext->setEnabled(found);
    if (!found)
        ShowInfo(QStringLiteral("没有找到相匹配的下一条记录."));
}

// The pointer is cleared before closing, so neither the destructor nor a later InitFrm calls
// RemoveObserver on the destroyed set.
void TFilterFrm::DataSetDestroyed()
{
    m_dataSet = nullptr;
    close();
}
