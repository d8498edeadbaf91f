#pragma once

#include "data/TDataSetObserver.h"
#include "ui/forms/TADlgFrm.h"

#include <QList>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStatusBar;
class TDataSet;
class TqmDateTimePicker;
class TqmEdit;
class TqmMemo;

// The filter dialog "过滤/筛选" and its find mode "定位". The user picks a field ("对象"),
// an operator ("运算符") and a value ("值") and presses "生成": the condition joins the
// "指令列表". A line of the list takes a bracket ("括号") and a relation to the next line
// ("与下一条指令的关系"); "清除" deletes the selected line. The conditions in order make the
// filter text of the data set (TFilterParser's language).
//
// Grids call EditFilter from their "过滤" action; FindRecord opens the find mode.
class TFilterFrm : public TADlgFrm, private TDataSetObserver
{
    Q_OBJECT
public:
    // One composed line of the list.
    struct Condition
    {
        QString text;             // Name like '%张%'
        QString caption;          // 姓名包含"张"
        QString bracket;          // "(", ")" or empty
        QString connector;        // " and", " or" or empty
        QString connectorCaption; // " 并且", " 或者" or empty
        QString composed;         // the line of the filter text
    };

    explicit TFilterFrm(QWidget* parent = nullptr);
    ~TFilterFrm() override;

    // Filter mode, modal: on OK sets the data set's filter text to FilterText() and switches
    // filtering on (no condition: every row shows), and returns true. A text the data set
    // cannot read keeps the dialog open with the reason.
    static bool EditFilter(TDataSet& dataSet, QWidget* parent);
    // Find mode: shows the window "定位" (not modal, on top of the others, freed when closed)
    // whose "开始查找" and "查找下一个(&F)" move the data set's current row to matching rows
    // without hiding any. Returns the window.
    static TFilterFrm* FindRecord(TDataSet& dataSet, QWidget* parent);

    // Fills "对象" with the labels of the data set's visible stored fields (pictures and
    // calculated fields take no condition) and sets the mode.
    void InitFrm(TDataSet* dataSet, bool findMode);
    bool FindMode() const { return m_findMode; }

    // The filter text: a blank before each composed line, in order.
    QString FilterText() const;
    const QList<Condition>& Conditions() const { return m_conditions; }

protected:
    bool CanClose() override;

private:
    enum class ValueKind
    {
        None,
        Text,
        Memo,
        Number,
        Boolean,
        Date
    };

    void FieldChosen(int index);
    void MakeCondition();
    void LineChosen(int row);
    void BracketChosen(int id);
    void ConnectorChosen(int id);
    void ClearLine();
    void RebuildList(int select);
    void StartFind();
    void FindNext();
    void DataSetDestroyed() override;

    TDataSet* m_dataSet = nullptr;
    bool m_findMode = false;
    bool m_searched = false;
    QList<Condition> m_conditions;
    QStringList m_operatorTexts; // parallel to the captions of the operator box
    ValueKind m_valueKind = ValueKind::None;

    QComboBox* m_field;
    QComboBox* m_operator;
    QStackedWidget* m_valuePages;
    TqmEdit* m_textValue;
    TqmMemo* m_memoValue;
    TqmDateTimePicker* m_dateValue;
    QRadioButton* m_falseValue;
    QRadioButton* m_trueValue;
    QPushButton* m_make;
    QListWidget* m_list;
    QButtonGroup* m_brackets;
    QButtonGroup* m_connectors;
    QPushButton* m_clear;
    QWidget* m_findRow;
    QPushButton* m_find;
    QPushButton* m_findNext;
    QButtonGroup* m_directions;
    QPushButton* m_findCancel;
    QStatusBar* m_status;
};
