/*
 * Builds the item dialog's form and a hidden help panel below it. Most fields are bound to the
 * record through m_binding, but the type combo is not. ControlsToRecord writes the type from the
 * combo index instead, and the combo is disabled for items that already have an Id. The 帮助 button
 * toggles the help panel and resizes the dialog.
 */
#include "payroll/forms/TgzAccountFieldEditFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TgzAccountFieldEditFrm::TgzAccountFieldEditFrm(const RgzAccountfield& record, SaveCallback onSave, QWidget* parent)
    : TRecordEditDlg(QStringLiteral("gzAccountFieldEditFrm"), QStringLiteral("项目"), record, std::move(onSave), parent)
{
    QWidget* fields = Fields();
    TFormGrid grid(fields, 1);
    TqmEdit* label = grid.Line("edtFieldLabel1", 50);
    m_binding.BindTrimmed(label, &RgzAccountfield::FieldLabel);
    m_type = new QComboBox(fields);
    m_type->setObjectName(QStringLiteral("edtFieldType1"));
    m_type->addItems({QStringLiteral("数字型"), QStringLiteral("字符型")});
    // Index 0 is 数字型 and index 1 is 字符型, the order of the items added just above. ControlsToRecord
    // depends on the same order.
    m_type->setCurrentIndex(m_record.IsText() ? 1 : 0);
    m_type->setEnabled(m_record.Id == 0); // the column's type is fixed once it exists
    TqmMemo* formula = grid.Memo("edtFieldFormula1");
    m_binding.BindTrimmed(formula, &RgzAccountfield::FieldFormula);
    TqmMemo* note = grid.Memo("edtFieldNote1");
    m_binding.Bind(note, &RgzAccountfield::FieldNote);
    auto* decimals = new QSpinBox(fields);
    decimals->setObjectName(QStringLiteral("edtDecimals1"));
    // Zero to four decimal places; the tool tip explains that 2 means rounding to the fen.
    decimals->setRange(0, 4);
    decimals->setSuffix(QStringLiteral(" 位"));
    decimals->setToolTip(QStringLiteral("计算结果和输入的金额按此位数四舍五入 (2 位: 到分)"));
    m_binding.Bind(decimals, &RgzAccountfield::Decimals);
    auto* total = new QCheckBox(QStringLiteral("是合计项目"), fields);
    total->setObjectName(QStringLiteral("edtIsTotal1"));
    m_binding.Bind(total, &RgzAccountfield::IsTotal);
    auto* net = new QCheckBox(QStringLiteral("是实发项目 (每月的实发金额取自此项目)"), fields);
    net->setObjectName(QStringLiteral("edtIsNet1"));
    m_binding.Bind(net, &RgzAccountfield::IsNet);
    // Runs after every Bind so that each bound control is loaded. The type combo was already set
    // by hand.
    m_binding.ToControls(m_record);
    grid.Add(QStringLiteral("项目名称"), label);
    grid.Add(QStringLiteral("项目类型"), m_type);
    grid.Add(QStringLiteral("小 数 位"), decimals);
    grid.Add(QStringLiteral("计算公式"), formula, true);
    grid.Add(QStringLiteral("备    注"), note, true);
    grid.Add(QString(), total);
    grid.Add(QString(), net);
    AddRequired(label, QStringLiteral("项目名称必须填写"));
    AddRequired(m_type, QStringLiteral("项目类型必须填写"));
    // The dialog's buttons are added with one extra entry, and index 2 of the returned list is
    // kept as the help button so its text can flip.
    m_helpButton = AddButtons(440, 380, {{QStringLiteral("帮助 ▼"), QStringLiteral("btnHelp1")}})[2];

    m_help = new QWidget(this);
    m_help->setObjectName(QStringLiteral("HelpPanel1"));
    auto* helpLayout = new QVBoxLayout(m_help);
    helpLayout->setContentsMargins(0, 4, 0, 0);
    auto* divider = new QFrame(m_help);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    helpLayout->addWidget(divider);
    for (const char* line : {"项目名称: 指工资的组成项目,如:基本工资,工龄工资,代扣养老金;",
                             "项目类型: 指组成工资项目的数据类型,能进行数学计算的为数字型,其他为字符型;",
                             "计算公式: 项目之间可以进行\"加减乘除\"以及特定的计算机语言计算;",
                             "备    注: 对项目的补充说明;", "合    计: 指定是否为\"应发合计\"项目;"}) {
        auto* label = new QLabel(QString::fromUtf8(line), m_help);
        label->setWordWrap(true);
        helpLayout->addWidget(label);
    }
    // The cast assumes the dialog's top-level layout is a QVBoxLayout. The panel is appended at
    // its end.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_help);
    // The panel starts hidden, so the dialog opens at its compact size.
    m_help->hide();
    ConnectGuarded(m_helpButton, &QPushButton::clicked, this, [this] { ToggleHelp(); });
}

bool TgzAccountFieldEditFrm::HelpShown() const
{
    // Uses isHidden rather than isVisible, so the answer reflects the panel's own state even
    // before the dialog itself is shown.
    return !m_help->isHidden();
}

void TgzAccountFieldEditFrm::ToggleHelp()
{
    const bool show = !HelpShown();
    m_help->setVisible(show);
    m_helpButton->setText(show ? QStringLiteral("帮助 ▲") : QStringLiteral("帮助 ▼"));
    // Lets the dialog grow to fit the shown panel or shrink back once it is hidden.
    adjustSize();
}

void TgzAccountFieldEditFrm::ControlsToRecord(RgzAccountfield& record)
{
    // Any index other than 1 counts as a number.
    record.FieldType = m_type->currentIndex() == 1 ? RgzAccountfield::Text : RgzAccountfield::Number;
}
