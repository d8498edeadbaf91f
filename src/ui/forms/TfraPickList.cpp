#include "ui/forms/TfraPickList.h"

#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfraPickList::TfraPickList(QWidget* parent) : TfraPickList(Labels(), QStringLiteral("人事"), parent) {}

TfraPickList::TfraPickList(const QStringList& labels, const QString& caption, QWidget* parent)
    : TOptionFra(parent), m_labelTexts(labels), m_caption(caption)
{
    setObjectName(QStringLiteral("fraPickList"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("项目"), this));
    m_labels = new QListWidget(this);
    m_labels->setObjectName(QStringLiteral("ListBox1"));
    m_labels->setMaximumWidth(140);
    left->addWidget(m_labels, 1);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("内容(一行一项,切勿空行)"), this));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->installEventFilter(this);
    right->addWidget(m_text, 1);
    layout->addLayout(right, 1);
}

TfraPickList::~TfraPickList()
{
    // Edits not written by SaveOptions are dropped.
    try {
        PickLists().EnsureOpen(true);
    } catch (...) {
    }
}

const QStringList& TfraPickList::Labels()
{
    static const QStringList labels{QStringLiteral("民族"),     QStringLiteral("学历"),     QStringLiteral("职务"),
                                    QStringLiteral("职称"),     QStringLiteral("婚姻"),     QStringLiteral("来源"),
                                    QStringLiteral("政治面貌"), QStringLiteral("学位"),     QStringLiteral("聘用方式"),
                                    QStringLiteral("批准人"),   QStringLiteral("调职原因"), QStringLiteral("离职类型"),
                                    QStringLiteral("休假类型")};
    return labels;
}

QString TfraPickList::CleanList(const QString& typed)
{
    QStringList lines;
    for (const QString& line : typed.split(QLatin1Char('\n'))) {
        const QString choice = QString(line).remove(QLatin1Char('\r'));
        if (!choice.trimmed().isEmpty())
            lines << choice;
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TfraPickList::LoadOptions()
{
    SetCaption(m_caption);
    m_labels->addItems(m_labelTexts);
    if (m_labelTexts == Labels())
        PickLists().SetCount(int(Labels().size()));
    ConnectGuarded(m_labels, &QListWidget::currentRowChanged, this, &TfraPickList::ShowList);
    m_labels->setCurrentRow(0);
}

void TfraPickList::ShowList(int row)
{
    if (m_shown >= 0)
        KeepText();
    m_shown = row;
    m_text->setPlainText(row >= 0 ? PickLists().ListByLabel(m_labelTexts.at(row)) : QString());
}

void TfraPickList::KeepText()
{
    if (m_shown < 0)
        return;
    // Stored one item per line with Windows line ends, as the lists have always been kept.
    const QString text = CleanList(m_text->toPlainText());
    if (text != PickLists().ListByLabel(m_labelTexts.at(m_shown)))
        PickLists().SaveList(m_labelTexts.at(m_shown), text);
}

bool TfraPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut)
        KeepText();
    return TOptionFra::eventFilter(watched, event);
}

void TfraPickList::SaveOptions()
{
    KeepText();
    PickLists().SaveAll();
}
