#include "payroll/forms/TgzAccountFieldEditFrm.h"

#include "data/TMessages.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TFormGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TgzAccountFieldEditFrm::TgzAccountFieldEditFrm(const RgzAccountfield& record, SaveCallback onSave, QWidget* parent)
    : TaFrm(parent), m_record(record), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("gzAccountFieldEditFrm"));
    setWindowTitle(QStringLiteral("项目"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    TFormGrid grid(fields, 1);
    m_label = grid.Line("edtFieldLabel1", 50);
    m_label->setText(m_record.FieldLabel);
    m_type = new QComboBox(fields);
    m_type->setObjectName(QStringLiteral("edtFieldType1"));
    m_type->addItems({QStringLiteral("数字型"), QStringLiteral("字符型")});
    m_type->setCurrentIndex(m_record.IsText() ? 1 : 0);
    m_type->setEnabled(m_record.Id == 0); // the column's type is fixed once it exists
    m_formula = grid.Memo("edtFieldFormula1");
    m_formula->setPlainText(m_record.FieldFormula);
    m_note = grid.Memo("edtFieldNote1");
    m_note->setPlainText(m_record.FieldNote);
    m_decimals = new QSpinBox(fields);
    m_decimals->setObjectName(QStringLiteral("edtDecimals1"));
    m_decimals->setRange(0, 4);
    m_decimals->setValue(m_record.Decimals);
    m_decimals->setSuffix(QStringLiteral(" 位"));
    m_decimals->setToolTip(QStringLiteral("计算结果和输入的金额按此位数四舍五入 (2 位: 到分)"));
    m_total = new QCheckBox(QStringLiteral("是合计项目"), fields);
    m_total->setObjectName(QStringLiteral("edtIsTotal1"));
    m_total->setChecked(m_record.IsTotal);
    m_net = new QCheckBox(QStringLiteral("是实发项目 (每月的实发金额取自此项目)"), fields);
    m_net->setObjectName(QStringLiteral("edtIsNet1"));
    m_net->setChecked(m_record.IsNet);
    grid.Add(QStringLiteral("项目名称"), m_label);
    grid.Add(QStringLiteral("项目类型"), m_type);
    grid.Add(QStringLiteral("小 数 位"), m_decimals);
    grid.Add(QStringLiteral("计算公式"), m_formula, true);
    grid.Add(QStringLiteral("备    注"), m_note, true);
    grid.Add(QString(), m_total);
    grid.Add(QString(), m_net);
    layout->addWidget(fields, 1);

    auto* buttons = new QHBoxLayout;
    const QList<QPushButton*> row = AddButtonRow(buttons, this,
                                                 {{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                                                  {QStringLiteral("取消"), QStringLiteral("btnCancel1")},
                                                  {QStringLiteral("帮助 ▼"), QStringLiteral("btnHelp1")}});
    m_helpButton = row[2];
    layout->addLayout(buttons);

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
    layout->addWidget(m_help);
    m_help->hide();

    ConnectGuarded(row[0], &QPushButton::clicked, this, [this] { Confirm(); });
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_helpButton, &QPushButton::clicked, this, [this] { ToggleHelp(); });
    resize(440, 380);
}

bool TgzAccountFieldEditFrm::HelpShown() const
{
    return !m_help->isHidden();
}

void TgzAccountFieldEditFrm::ToggleHelp()
{
    const bool show = !HelpShown();
    m_help->setVisible(show);
    m_helpButton->setText(show ? QStringLiteral("帮助 ▲") : QStringLiteral("帮助 ▼"));
    adjustSize();
}

void TgzAccountFieldEditFrm::Confirm()
{
    if (m_label->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("项目名称必须填写"));
        m_label->setFocus();
        return;
    }
    if (m_type->currentIndex() < 0) {
        ShowInfo(QStringLiteral("项目类型必须填写"));
        m_type->setFocus();
        return;
    }
    RgzAccountfield edited = m_record;
    edited.FieldLabel = m_label->text().trimmed();
    edited.FieldType = m_type->currentIndex() == 1 ? RgzAccountfield::Text : RgzAccountfield::Number;
    edited.FieldFormula = m_formula->toPlainText().trimmed();
    edited.FieldNote = m_note->toPlainText();
    edited.IsTotal = m_total->isChecked();
    edited.IsNet = m_net->isChecked();
    edited.Decimals = m_decimals->value();
    if (!m_onSave || !m_onSave(edited))
        return;
    m_record = edited;
    accept();
}
