#pragma once

#include "personnel/forms/TPersonRegisterFrm.h"

#include <memory>

class TEmponEditFrm;
class TEmponSet;
class TEmponWhere;
class TFinderFra;

// The employee list windows: the search panel, the grid of the on-job employees (layout
// 13) and the actions that open profiles and start the personnel workflows.
class TEmponList_Frm : public TPersonRegisterFrm
{
    Q_OBJECT
public:
    TEmponList_Frm(const QString& caption, const QString& objectName, QWidget* parent = nullptr);
    ~TEmponList_Frm() override;

    TEmponSet& Set() const { return *m_set; }
    TFinderFra* Finder() const { return m_finder; }

    // The search entry point (the birthday reminder hands its criteria here).
    void Search(TEmponWhere& criteria);
    // 打开: the profile editor on the current row (null on an empty list).
    TEmponEditFrm* OpenCurrent();
    // 新建: the profile editor on a new employee.
    TEmponEditFrm* OpenNew();

protected:
    void NewRecord() override { OpenNew(); }
    void EditCurrent() override { OpenCurrent(); }

private:
    // The store and the panel exist before the list window that shows them.
    TEmponList_Frm(const QString& caption, const QString& objectName, std::unique_ptr<TEmponSet> set,
                   TFinderFra* finder, QWidget* parent);
    TEmponEditFrm* CreateEditor();
    void BuildActions();

    std::unique_ptr<TEmponSet> m_set;
    TFinderFra* m_finder; // owned by the window once placed
};

// "在职库": every employee on the job, searched unfiltered when it opens.
class TEmponListFrm : public TEmponList_Frm
{
    Q_OBJECT
public:
    explicit TEmponListFrm(QWidget* parent = nullptr);
};

// "生日提醒": empty until the birthday reminder hands it its criteria.
class TBirthdayHintListFrm : public TEmponList_Frm
{
    Q_OBJECT
public:
    explicit TBirthdayHintListFrm(QWidget* parent = nullptr);
};
