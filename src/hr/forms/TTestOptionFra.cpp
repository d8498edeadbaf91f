/*
 * Option page that edits the appraisal pick lists named by TTestSet::PickListLabels, under the
 * caption 考核.
 */
#include "hr/forms/TTestOptionFra.h"

#include "hr/TTestSet.h"

TTestOptionFra::TTestOptionFra(QWidget* parent)
    : TfraPickList(TTestSet::PickListLabels(), QStringLiteral("考核"), parent)
{
    setObjectName(QStringLiteral("TestOptionFra"));
}
