#pragma once

#include "ui/forms/TaFrm.h"

#include <memory>

class TAgecountGrid;
class TAgecountSet;

// "年龄段设置": the age brackets of the statistics, edited in place in a grid (layout 10).
// 添加 appends a new bracket, 删除 deletes the current one at once; the brackets are written
// when the window closes. When a bracket cannot be saved the user either stays to correct it
// or closes after "放弃修改并关闭".
class TAgecountFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TAgecountFrm(QWidget* parent = nullptr);
    ~TAgecountFrm() override;

    TAgecountSet& Brackets() const { return *m_set; }
    TAgecountGrid* Grid() const { return m_grid; }

    void AddBracket();
    void DeleteBracket();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // Saves the brackets; on failure asks whether to leave without them. True: may close.
    bool SaveOrDiscard();

    std::unique_ptr<TAgecountSet> m_set;
    TAgecountGrid* m_grid;
    bool m_closing = false;
};

// Shows the bracket window modally.
void EditAgeBrackets();
