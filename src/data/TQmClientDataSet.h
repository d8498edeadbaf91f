#pragma once

#include "data/TDataSet.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

// Progress of a long loop: Count steps in all, Position done so far.
using TCalcProgressEvent = std::function<void(int count, int position)>;

// An in-memory table built from field definitions.
class TQmClientDataSet
{
public:
    TQmClientDataSet();
    virtual ~TQmClientDataSet();

    TDataSet& DataSet() { return *m_dataSet; }
    const TDataSet& DataSet() const { return *m_dataSet; }

    void CreateDataSet() { m_dataSet->CreateDataSet(); }
    TField* AddField(TFieldKind kind, const QString& name, bool visible = true, const QString& label = QString());
    // A definition of `size` plus its field; the field's own size is the default 20 up to
    // 20, the given size above that, at most 140. DefinitionSize keeps the given size.
    TField* AddFieldDef(TFieldKind kind, const QString& name, int size, bool visible, const QString& label = QString());
    int DefinitionSize(const QString& name) const;

    TCalcProgressEvent OnProgress;
    TCalcProgressEvent& CalcProgressEvent() { return OnProgress; }
    double LostTime() const { return m_lostTime; }

protected:
    void ReportProgress(int count, int position)
    {
        if (OnProgress)
            OnProgress(count, position);
    }

    std::unique_ptr<TDataSet> m_dataSet;
    double m_lostTime = 0;

private:
    QHash<QString, int> m_definitionSizes;
};
