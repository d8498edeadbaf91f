/*
 * Dialog of one training organisation, plus the entry EditOrgan, which checks right 33 before
 * showing it. The eight text fields come from a table of caption, widget name, column and member.
 * All of them are created and bound, and the record copied in, before any is placed in the grid,
 * so the placing order can differ from the creation order.
 */
#include "hr/forms/TTrainOrganEditFrm.h"

#include "hr/TTrainOrganSet.h"
#include "security/TOperator.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

TTrainOrganEditFrm::TTrainOrganEditFrm(const RTrainOrgan& record, SaveCallback onSave, QWidget* parent)
    : TRecordEditDlg(QStringLiteral("TrainOrganEditFrm"), QStringLiteral("培训机构"), record, std::move(onSave), parent)
{
    TFormGrid grid(Fields(), 1, QStringLiteral("TrainOrgans"));
    // One row per text field; member points to the RTrainOrgan QString that the box edits.
    struct TOrganText
    {
        const char* caption;
        const char* name;
        const char* column;
        QString RTrainOrgan::*member;
    };
    // Built once as a static table; the captions are UTF-8 and are converted with
    // QString::fromUtf8 when placed.
    static const TOrganText texts[] = {{"机构名称", "edtOrganization1", "Organization", &RTrainOrgan::Organization},
                                       {"电话号码", "edtTel1", "Tel", &RTrainOrgan::Tel},
                                       {"传真号码", "edtFax1", "Fax", &RTrainOrgan::Fax},
                                       {"机构网站", "edtWebsite1", "Website", &RTrainOrgan::Website},
                                       {"机构地址", "edtAddr1", "Addr", &RTrainOrgan::Addr},
                                       {"联系人", "edtLinkman1", "Linkman", &RTrainOrgan::Linkman},
                                       {"联系人电话", "edtLinkmanTel1", "LinkmanTel", &RTrainOrgan::LinkmanTel},
                                       {"联系人电邮", "edtLinkmanEmail1", "LinkmanEmail", &RTrainOrgan::LinkmanEmail}};
    // Tab follows the record's order; the kind is shown second.
    TqmEdit* boxes[8];
    // Creates and binds in table order; the bound 8 must match the table's length.
    for (int i = 0; i < 8; ++i) {
        boxes[i] = grid.Text(texts[i].name, texts[i].column);
        m_binding.Bind(boxes[i], texts[i].member);
    }
    TqmComboBox* type = grid.Choice("cbOrgantype1", TTrainOrganSet::OrganTypes(), "Organtype");
    m_binding.Bind(type, &RTrainOrgan::Organtype);
    TqmMemo* notes = grid.Memo("memNotes1");
    m_binding.Bind(notes, &RTrainOrgan::Notes);
    // Copies the record in after all bindings exist and before any box is placed.
    m_binding.ToControls(m_record);
    // Places the name, then the kind, then table entries 1 to 7.
    grid.Add(QString::fromUtf8(texts[0].caption), boxes[0]);
    grid.Add(QStringLiteral("机构类型"), type);
    for (int i = 1; i < 8; ++i)
        grid.Add(QString::fromUtf8(texts[i].caption), boxes[i]);
    grid.Add(QStringLiteral("备注"), notes, true);
    // boxes[0] is the organisation name.
    AddRequired(boxes[0], QStringLiteral("机构名称必须填写"));
    AddButtons(420, 460);
}

bool EditOrgan(RTrainOrgan& record, TTrainOrganEditFrm::SaveCallback onSave, QWidget* parent)
{
    CurrentOperator().CheckRight(33);
    return EditInDialog<TTrainOrganEditFrm>(record, std::move(onSave), parent);
}
