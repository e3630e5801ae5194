// The link of a person card to its sub-account under the persons' account.

#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/persons/isikuallkonto.h"
#include "registers/persons/isikukaart.h"
#include "ui/lookup/otsija.h"

namespace zq::persons {

using zq::util::_;

namespace {

// The first account of the chart whose sub-accounts are persons.
QString isikuteKonto(zq::db::Transaction& tr) {
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT FIRST 1 KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :AKG_ID "
                                       "ORDER BY KONTO_NR"));
    q.setParam(QStringLiteral("AKG_ID"), kIsikuteAkg);
    q.open();
    const QString konto = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    return konto;
}

// The pattern with its "%s" places filled in order (a name may hold "%s").
QString taida(QString pattern, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = pattern.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        pattern.replace(at, 2, v);
        from = at + v.size();
    }
    return pattern;
}

} // namespace

void TdmIsikuKaart::SeostaAllkontoga(zq::lookup::TdmOtsija& otsija,
                                     const std::function<void(int iKId, int versioon)>& avaKaart) {
    zq::db::QueryDataSet& link = quIsikuAllkVast();
    // The card row is posted first (a new card gets its id) and a saved
    // card refuses the change.
    PostMasterBeforeDetailChange(link);
    const QString konto = isikuteKonto(*m_tr);
    if (konto.isEmpty()) {
        zq::util::getUserDialogs().Error(_("Viga:") + u' ' + _("Ei leia sobivat kontot!"));
        return;
    }
    zq::db::QueryDataSet& card = quIsikuKaart();
    const QString nimi = card.value(QStringLiteral("EESNIMI")).toString().trimmed() + u' ' +
                         card.value(QStringLiteral("PERENIMI")).toString().trimmed();
    const bool seotud =
        link.isActive() && !link.isEmpty() && !link.fieldByName(QStringLiteral("ALLKONTO_NR")).isNull();
    const QString otsing = seotud ? link.fieldByName(QStringLiteral("ALLKONTO_NR")).displayText() : nimi;
    const int nr = otsija.PickAllkonto(otsing, *m_tr, konto, false).trimmed().toInt();
    if (nr <= 0)
        return;
    const int iKId = card.value(QStringLiteral("I_K_ID")).toInt();
    const TAllkontoIsik teine = FindIsikByAllkonto(nr, kIsikuteAkg, *m_tr);
    if (teine.iKId == 0 || teine.iKId == iKId || teine.state == 2) {
        SetIsikAllkonto(iKId, kIsikuteAkg, *m_tr, nr);
        link.close();
        link.open();
        return;
    }
    const QString teade = _("Allkonto nr '%s' on juba seotud isikukaardiga '%s', isiku nimi '%s'.");
    const QString kysimus = taida(teade, {QString::number(nr), QString::number(teine.iKId), teine.nimi}) +
                            u'\n' + _("Avame isikukaardi?");
    if (zq::util::getUserDialogs().askYesNo(kysimus, _("Teade")) && avaKaart)
        avaKaart(teine.iKId, teine.versioon);
}

} // namespace zq::persons
