#include "app/forms/HistoryOpeners.h"

#include "contracts/TCertificateSet.h"
#include "contracts/TContractSet.h"
#include "contracts/forms/TCertificateEditFrm.h"
#include "contracts/forms/TContractEditFrm.h"
#include "data/TMessages.h"
#include "hr/TEmpjoinSet.h"
#include "hr/TRewardSet.h"
#include "hr/TTestSet.h"
#include "hr/TTrainSet.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TRewardEditFrm.h"
#include "hr/forms/TTestEditFrm.h"
#include "hr/forms/TTrainEditFrm.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/TEmpjoutSet.h"
#include "personnel/TPostmoveSet.h"
#include "personnel/TVacationSet.h"
#include "personnel/forms/TDimissionEditFrm.h"
#include "personnel/forms/TDisbackEditFrm.h"
#include "personnel/forms/TPersonHistoryPage.h"
#include "personnel/forms/TPostmoveEditFrm.h"
#include "personnel/forms/TVacationEditFrm.h"

namespace {

const QString kGone = QStringLiteral("该记录已被其他用户删除");

// Reads the record of that key as stored now and shows it in a new edit window.
template <typename Store, typename Record, typename Editor> TPersonHistoryPage::RecordOpener EditorOf()
{
    return [](int key, QWidget*) {
        Record record{};
        if (!Store::Navigate(key, 0, record)) {
            ShowInfo(kGone);
            return;
        }
        auto* editor = new Editor(record);
        TBasicFrm::OpenModuleWindow(editor);
        editor->RegisterNavWindow();
    };
}

} // namespace

void InstallHistoryOpeners()
{
    using P = TPersonHistoryPage;
    P::SetOpener(QStringLiteral("入职"), EditorOf<TEmpjoinSet, REmpjoin, TEmpjoinEditFrm>());
    P::SetOpener(QStringLiteral("调职"), EditorOf<TPostmoveSet, RPostmove, TPostmoveEditFrm>());
    P::SetOpener(QStringLiteral("休假"), EditorOf<TVacationSet, RVacation, TVacationEditFrm>());
    P::SetOpener(QStringLiteral("离职"), EditorOf<TEmpjoutSet, REmpjout, TDimissionEditFrm>());
    P::SetOpener(QStringLiteral("复职"), EditorOf<TEmpbackSet, REmpback, TDisbackEditFrm>());
    P::SetOpener(QStringLiteral("奖惩"), EditorOf<TRewardSet, RReward, TRewardEditFrm>());
    P::SetOpener(QStringLiteral("考核"), EditorOf<TTestSet, RTest, TTestEditFrm>());
    P::SetOpener(QStringLiteral("培训"), EditorOf<TTrainSet, RTrain, TTrainEditFrm>());
    P::SetOpener(QStringLiteral("合同"), EditorOf<TContractSet, RContract, TContractEditFrm>());
    // A certificate is edited in its dialog, as from the certificates page.
    P::SetOpener(QStringLiteral("证照"), [](int key, QWidget* parent) {
        RCertificate record;
        if (!TCertificateSet::Navigate(key, 0, record)) {
            ShowInfo(kGone);
            return;
        }
        EditCertificate(
            record, [](RCertificate& r) { return TCertificateSet::SaveRecord(r); }, parent);
    });
}
