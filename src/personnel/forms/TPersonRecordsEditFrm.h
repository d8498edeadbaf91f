#pragma once

#include "data/TDataSet.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/REmpimg.h"
#include "personnel/REmployee.h"
#include "personnel/TIdentityReview.h"
#include "personnel/forms/TEmpimagesFra.h"
#include "personnel/forms/TPersonFields.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListLink.h"
#include "ui/forms/TOptionEditorFrm.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

// The editor of a person's file with one record of theirs (the employment, an application)
// and their images, saved in one go: the person's boxes and photo above, the record's boxes
// and the pages below in a scrolled panel. Opened by a list it saves, steps and deletes
// through the list's store while that list exists and holds the record; otherwise it goes
// to the database by key. A new record given up shows the one shown before again; a record
// gone closes the window.
template <class TRecord> class TPersonRecordsEditFrm : public TEditFrm
{
public:
    using Operation = std::function<bool(REmployee&, TRecord&, REmpimgs&)>;
    // The list's operations on its rows; any of them may be empty. They run only while
    // link holds the record.
    struct ListOperations
    {
        TListLink link;
        Operation save;
        Operation prior;
        Operation next;
        std::function<bool(const REmployee&, const TRecord&)> remove;
    };

    // The operations of a list window on its store (which lives as long as the window):
    // read and save are the store's member functions on its current row.
    template <class TStore, class TRead, class TSave>
    static ListOperations OperationsOn(TStore& store, QObject* listWindow, TRead read, TSave save,
                                       std::function<bool(const REmployee&, const TRecord&)> remove)
    {
        // Stepping starts from the window's record, which the link has made current.
        auto step = [&store, read](REmployee& e, TRecord& r, REmpimgs& i, bool forward) {
            TDataSet& ds = store.DataSet();
            const int before = ds.RecNo();
            forward ? ds.Next() : ds.Prior();
            if (ds.RecNo() == before)
                return false;
            std::invoke(read, store, e, r, i);
            return true;
        };
        return {TListLink(listWindow, store.DataSet()),
                [&store, save](REmployee& e, TRecord& r, REmpimgs& i) { return std::invoke(save, store, e, r, i); },
                [step](REmployee& e, TRecord& r, REmpimgs& i) { return step(e, r, i, false); },
                [step](REmployee& e, TRecord& r, REmpimgs& i) { return step(e, r, i, true); }, std::move(remove)};
    }

    // Shows the records as stored (the list's current row, a fetched person).
    void LoadRecords(const REmployee& employee, const TRecord& record, const REmpimgs& images)
    {
        m_employee = employee;
        m_record = record;
        m_images = images;
        ShowRecord();
    }

    const REmployee& Employee() const { return m_employee; }
    const REmpimgs& Images() const { return m_images; }
    TEmpimagesFra* ImagesFrame() const { return m_imagesFrame; }

protected:
    TPersonRecordsEditFrm(const TEditFrm::Description& description, ListOperations list, QWidget* parent)
        : TEditFrm(description, parent), m_list(std::move(list))
    {
        auto* outer = new QVBoxLayout(FieldArea());
        outer->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(FieldArea());
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        outer->addWidget(scroll);
        m_content = new QWidget(scroll);
        m_content->setObjectName(QStringLiteral("ContentPanel1"));
        scroll->setWidget(m_content);
        m_contentLayout = new QVBoxLayout(m_content);
        m_contentLayout->setContentsMargins(10, 8, 10, 8);
        m_contentLayout->setSpacing(8);
        m_person = new TPersonFields(this);
        m_person->OnPhotoChanged = [this] { MarkModified(); };
    }

    // The scrolled panel the editor puts its boxes and pages into, top to bottom.
    QWidget* Content() const { return m_content; }
    QVBoxLayout* ContentLayout() const { return m_contentLayout; }

    // After the controls exist: 取消 for the discard, 选项 before 关闭, and the name required
    // before the editor's own required fields.
    void AddPersonTools()
    {
        ToolAction(QStringLiteral("CancelAction1"))->setText(QStringLiteral("取消"));
        if (auto* b = findChild<QPushButton*>(QStringLiteral("btnCancel1")))
            b->setText(QStringLiteral("取消"));
        auto* options = new QAction(QStringLiteral("选项"), this);
        options->setObjectName(QStringLiteral("OptionsAction1"));
        ConnectGuarded(options, &QAction::triggered, this, [this] {
            ShowOptions({QStringLiteral("picklist"), QStringLiteral("fields")}, this);
        });
        ToolBar()->insertAction(ToolAction(QStringLiteral("CloseAction1")), options);
        AddRequired(m_person->NameBox(), QStringLiteral("姓名必须填写"));
    }

    // The images page, marking the editor changed when an image is.
    void AddImagesPage(QTabWidget* tabs, const QString& title)
    {
        m_imagesFrame = new TEmpimagesFra(tabs);
        m_imagesFrame->OnChange = [this] { MarkModified(); };
        tabs->addTab(m_imagesFrame, title);
    }

    // The record's own controls, between the person's and the images.
    virtual void RecordFieldsToControls() = 0;
    virtual void ControlsToRecordFields() = 0;
    // Saving, stepping and deleting by key, when no list holds the record.
    virtual bool SaveByKey() = 0;
    virtual bool FetchNeighbour(int direction) = 0;
    virtual bool DeleteByKey() = 0;

    // Saves through a store of its own opened on the record (save takes the store and the
    // three records); a record deleted meanwhile is said so and not saved.
    template <class TStore, class TSave> bool SaveInOwnStore(TSave save)
    {
        TStore set;
        if (RecordId() > 0 && !set.OpenById(RecordId())) {
            ShowInfo(QStringLiteral("该记录已被其他用户删除"));
            throw TQmError::Abort(QStringLiteral("record gone"));
        }
        return std::invoke(save, set, m_employee, m_record, m_images);
    }

    // Keeps the records shown so that giving up the new one shows them again.
    void RememberShown()
    {
        m_priorEmployee = m_employee;
        m_priorRecord = m_record;
        m_priorImages = m_images;
    }

    // The identity number may fill or correct the birthday and sex: the boxes show the outcome.
    bool ReviewIdentity()
    {
        const bool agreed = TIdentityReview::Review(m_employee);
        m_person->ToControls(m_employee);
        return agreed;
    }

    void RecordToControls() override
    {
        m_person->ToControls(m_employee);
        RecordFieldsToControls();
        m_imagesFrame->LoadImages(m_images);
    }

    void ControlsToRecord() override
    {
        m_person->FromControls(m_employee);
        ControlsToRecordFields();
        m_images = m_imagesFrame->Images();
    }

    bool StoreRecord() override
    {
        const bool saved =
            m_list.save && m_list.link.Holds(RecordId()) ? m_list.save(m_employee, m_record, m_images) : SaveByKey();
        // The store has shown why; the controls stay as typed.
        if (!saved)
            throw TQmError::Abort(QStringLiteral("save failed"));
        return true;
    }

    bool LoadNeighbour(int direction) override
    {
        const bool listed = RecordId() > 0 && m_list.link.Holds(RecordId());
        if (direction == 1 && m_list.next && listed)
            return m_list.next(m_employee, m_record, m_images);
        if (direction == 2 && m_list.prior && listed)
            return m_list.prior(m_employee, m_record, m_images);
        return FetchNeighbour(direction);
    }

    bool RemoveRecord() override
    {
        return m_list.remove && m_list.link.Holds(RecordId()) ? m_list.remove(m_employee, m_record) : DeleteByKey();
    }

    QString SavedMessage(bool) const override { return QString(); }

    QString DeleteQuestion() const override
    {
        return QStringLiteral("\r\n您确定要删除%1的所有信息吗?\t").arg(m_employee.Name);
    }

    QString CloseQuestion() const override
    {
        return QStringLiteral("\r职员%1信息已修改, 是否保存?\t\t").arg(m_person->Name());
    }

    void ClearRecord() override
    {
        if (RecordId() <= 0) {
            // A new record given up: back to the one shown before.
            m_employee = m_priorEmployee;
            m_record = m_priorRecord;
            m_images = m_priorImages;
            return;
        }
        // The record is gone (deleted here, or elsewhere so that 保存 found no row): nothing is
        // left to show. The whole window closes, its frame in the main window's area and its
        // navigation entry with it.
        m_employee = REmployee();
        m_record = TRecord();
        m_images.clear();
        QTimer::singleShot(0, this, [this] {
            if (QMdiSubWindow* frame = SubWindow())
                frame->close();
            else
                close();
        });
    }

    REmployee m_employee;
    TRecord m_record;
    REmpimgs m_images;
    TPersonFields* m_person = nullptr;
    TEmpimagesFra* m_imagesFrame = nullptr;

private:
    ListOperations m_list;
    // The records shown before 新建, shown again when the new one is given up.
    REmployee m_priorEmployee;
    TRecord m_priorRecord;
    REmpimgs m_priorImages;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};
