#pragma once

#include <QFrame>
#include <functional>
#include <memory>

class TEmpoffWhere;
class TEmponWhere;
class TFinderFra;

// The search panel of the departed register and picker: a strip of dimission criteria
// (离职日期 from/to, 离职原因, 离职叙述) above the person criteria of the employee lists.
// "查找" hands both criteria to the owner; "重置" empties both.
class TEmpoffFinderFra : public QFrame
{
    Q_OBJECT
public:
    explicit TEmpoffFinderFra(QWidget* parent = nullptr);
    ~TEmpoffFinderFra() override;

    TEmpoffWhere& Dimission() const { return *m_dimission; }
    TEmponWhere& Person() const;
    TFinderFra* PersonFinder() const { return m_person; }
    std::function<void(TEmpoffWhere&, TEmponWhere&)> OnSearch;

    void Search();
    void ResetCriteria();

private:
    std::unique_ptr<TEmpoffWhere> m_dimission;
    TFinderFra* m_person;
};
