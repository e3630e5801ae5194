// The rules of the schedule descriptions as they are edited: a work-day row
// has both its times, a free-days row has neither and no pauses, a detail
// row or pause belongs to a posted master, and the description kind shows
// as its name.

#include "core/db/dataset.h"
#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palga_hooks.h"
#include "payroll/calc/toopalkfirma.h"

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

namespace zq::payroll {

namespace {

// A free-days row is one whose TGKR_VABAD_PAEVAD is above zero. A missing field, null, 0 or a
// negative number all count as a work-day row, so a row nobody marked must have its working times.
bool vabadPaevad(const DataSet& ds) {
    const Field* f = ds.findField(QStringLiteral("TGKR_VABAD_PAEVAD"));
    return f && !f->isNull() && f->asInteger() > 0;
}

// Only presence is tested, not the value: a start at 00:00 counts as given, because null alone
// means that the time is missing.
bool aegMaaratud(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull();
}

QString pauseKeelatud() {
    return _("NB!") + u' ' + _("Vabade päevade real ei saa olla pause!");
}

} // namespace

void TdmTooPalkFirma::wireKirjeldused() {
    QueryDataSet& kirjeldused = dataSet("quTgKirjeldused");
    QueryDataSet& read = quTgkRead();
    QueryDataSet& pausid = dataSet("quTgkReaPaus");
    const auto liik = [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) {
            quTgKirjeldusedTG_KIRJELDUSE_LIIKGetText(x, t, d);
        };
    };
    // The text handler is put on the field after each open, when the field can be looked up; a
    // dataset without TG_KIRJELDUSE_LIIK is passed over. The lambda takes liik by value because it
    // outlives this method.
    for (QueryDataSet* ds : {&kirjeldused, &dataSet("quIsikuTooGraafikud")})
        zq::db::chainAfterOpen(*ds, [liik](DataSet& d) {
            if (Field* f = d.findField(QStringLiteral("TG_KIRJELDUSE_LIIK")))
                liik(*f);
        });
    hooks::appendTo(read.beforeInsert, [this](DataSet& d) { MainData().PostMasterBeforeDetailChange(d); });
    hooks::appendTo(read.beforePost, [this](DataSet& d) { quTgkReadBeforePost(d); });
    // The pauses go before the commit that follows every post.
    hooks::prependTo(read.afterPost, [this](DataSet& d) { quTgkReadAfterPost(d); });
    hooks::appendTo(pausid.beforeInsert, [this](DataSet& d) { quTgkReaPausBeforeInsert(d); });
    const auto handler = [this](DataSet& d, const zq::util::EZQError& e, zq::db::DataAction& a) {
        HandlePostDeleteError(d, e, a);
    };
    // Failed posts and deletes of these four datasets all end in HandlePostDeleteError, so a
    // dataset added here needs both slots set.
    for (QueryDataSet* ds : {&kirjeldused, &read, &pausid, &dataSet("quIsikuTooGraafikud")}) {
        ds->onPostError = handler;
        ds->onDeleteError = handler;
    }
}

// Kinds 1 and 2 show as translated names, null shows as empty text, and another number shows as
// itself: a stored 3 appears as "3" rather than vanishing from the list.
void TdmTooPalkFirma::quTgKirjeldusedTG_KIRJELDUSE_LIIKGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    switch (field.asInteger()) {
    case 1:
        text = _("Nädalapäevad");
        break;
    case 2:
        text = _("Perioodiline");
        break;
    default:
        text = QString::number(field.asInteger());
    }
}

// The two kinds of row are handled differently. A work-day row lacking either time is refused,
// while a free-days row that has times is corrected and its post goes on.
void TdmTooPalkFirma::quTgkReadBeforePost(DataSet& ds) {
    const bool algus = aegMaaratud(ds, "TOO_ALGUS");
    const bool lopp = aegMaaratud(ds, "TOO_LOPP");
    if (!vabadPaevad(ds)) {
        if (!algus || !lopp) {
            zq::util::getUserDialogs().ShowMessage(
                zq::util::MessageKind::Error, _("VIGA:") + u' ' + _("Tööpäevadele vaja määrata tööaeg!"), {});
            // The user has already seen the message, so the exception is here only to stop the
            // post; returning normally would let the row be saved without its times.
            throw zq::db::SilentAbort();
        }
        return;
    }
    if (algus || lopp) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, pauseKeelatud(), {});
        // Both times are cleared even if only one was filled. This happens before the post, so the
        // cleared values are what gets written.
        ds.fieldByName(QStringLiteral("TOO_ALGUS")).clear();
        ds.fieldByName(QStringLiteral("TOO_LOPP")).clear();
    }
}

// The pauses are removed only once the row itself is posted, so a post refused in
// quTgkReadBeforePost leaves them in place. A row changed from work day to free days loses its
// pauses here.
void TdmTooPalkFirma::quTgkReadAfterPost(DataSet& ds) {
    if (!vabadPaevad(ds))
        return;
    QueryDataSet& pausid = dataSet("quTgkReaPaus");
    zq::db::Transaction& tr = GetTransaction();
    const QVariant reaId = ds.value(QStringLiteral("TGK_REA_ID"));
    // The pauses are counted in the table and not in quTgkReaPaus, which may be closed. The count
    // also keeps the warning away from rows that have nothing to delete.
    zq::db::Query arv(tr, QStringLiteral("SELECT COUNT(*) FROM TG_KIRJELDUSE_PAUSID WHERE TGK_REA_ID = :ID"));
    arv.setParam(QStringLiteral("ID"), reaId);
    arv.execute();
    const bool onPause = arv.value(0).toInt() > 0;
    arv.close();
    if (!onPause)
        return;
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, pauseKeelatud(), {});
    zq::db::Query kustuta(tr, QStringLiteral("DELETE FROM TG_KIRJELDUSE_PAUSID WHERE TGK_REA_ID = :ID"));
    kustuta.setParam(QStringLiteral("ID"), reaId);
    kustuta.execute();
    kustuta.close();
    // The rows were deleted by a direct statement, so an open pause list would still show them;
    // reopening reads it again. A closed list is left closed.
    if (pausid.isActive()) {
        pausid.close();
        pausid.open();
    }
}

void TdmTooPalkFirma::quTgkReaPausBeforeInsert(DataSet& ds) {
    // The master is dealt with first, and its free-days mark is read after that. With the check
    // placed first, the mark would be judged before the master's own handling had run.
    MainData().PostMasterBeforeDetailChange(ds);
    const DataSet* rida = ds.masterDataSet();
    // Without a master dataset there is nothing to judge by and the insert goes on. Under a
    // free-days row the insert is stopped here, so no pause reaches the table this way.
    if (rida && vabadPaevad(*rida)) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, pauseKeelatud(), {});
        throw zq::db::SilentAbort();
    }
}

} // namespace zq::payroll
