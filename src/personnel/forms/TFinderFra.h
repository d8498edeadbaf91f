#pragma once

#include <QFrame>
#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;
class TDeptTreeFra;
class TEmponWhere;
class TqmEdit;

// The search panel of the employee lists and the picker: a top strip (name, file number,
// department, post, 查找/重置 and the expander) and the pages "常见" and "更多", every
// control bound to the panel's own TEmponWhere. The owner's search callback runs on
// 查找 and whenever the department drop-down picks or clears a department.
class TFinderFra : public QFrame
{
    Q_OBJECT
public:
    explicit TFinderFra(QWidget* parent = nullptr);
    ~TFinderFra() override;

    TEmponWhere& Criteria() const { return *m_criteria; }
    std::function<void(TEmponWhere&)> OnSearch;

    // The ten religions of the religion drop-downs.
    static QStringList Religions();

    // 查找: hands the criteria to the search callback (when one is set).
    void Search();
    // 重置: every criterion empty; no search.
    void ResetCriteria();
    bool Expanded() const;
    void SetExpanded(bool expanded);
    // The department drop-down (created on first use).
    TDeptTreeFra* DeptDropDown();
    void ShowDeptDropDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDepartment(const QString& code);

    std::unique_ptr<TEmponWhere> m_criteria;
    QWidget* m_top;
    QTabWidget* m_pages;
    TqmEdit* m_dept;
    QPushButton* m_expand;
    TDeptTreeFra* m_dropDown = nullptr;
};
